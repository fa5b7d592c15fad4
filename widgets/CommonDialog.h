#pragma once

#include "Colour.h"

#include <QString>

// The one common-dialog object of the window: the program sets properties,
// shows one of the dialogs, and reads the choice back from the properties,
// which keep their values from one use to the next. Each Show answers false
// when the user cancelled, and then has changed no property.
class CommonDialog {
public:
    static constexpr int OverwritePrompt = 2; // save: ask before replacing a file
    static constexpr int ScreenFonts = 1;     // font: the fonts of the screen
    static constexpr int PrinterFonts = 2;    // font: and of the printer
    static constexpr int Effects = 0x100;     // font: underline, strikeout and colour

    virtual ~CommonDialog() = default;

    QString FileName;
    QString Filter; // "Description|pattern", as the dialogs of the editor give it
    int Flags = 0;
    Colour Color = 0;
    QString FontName;
    double FontSize = 8;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

    virtual bool ShowColor() = 0;
    virtual bool ShowOpen() = 0;
    virtual bool ShowSave() = 0;
    virtual bool ShowFont() = 0;
    // A message box with one button, for what went wrong.
    virtual void ShowError(const QString& title, const QString& text) = 0;
    // The same for what a user should know, when nothing went wrong.
    virtual void ShowMessage(const QString& title, const QString& text) = 0;
};
