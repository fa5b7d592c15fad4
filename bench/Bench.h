#pragma once

// The groups of cases, registered in the order they run: each floor before
// the cases measured against it.
void RegisterEditorBenchmarks();
void RegisterFileBenchmarks();
void RegisterPaletteBenchmarks();
void RegisterExportBenchmarks();
// After the export's: measured against its default icon.
void RegisterIconMergeBenchmarks();
void RegisterStartupBenchmarks();

// Closes the windows the editor cases opened, before the application goes.
void CloseEditorWindows();

// The child process of a start-up case: shows the window named ("editor" or
// "bare") and exits as soon as its first frame has been painted.
int RunToFirstFrame(int argc, char** argv, const char* window);
