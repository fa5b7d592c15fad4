/*
 * Changes a paint's opacity, resolving its colour first because Of forces system references
 * opaque.
 */
#include "Paint.h"

Paint Paint::WithOpacity(int opacity) const { return Of(ResolveColour(colour_), opacity); }
