#pragma once

#include "CommonDialog.h"
#include "Document.h"
#include "GridPointer.h"
#include "GridView.h"
#include "frmMainControls.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class DrawingSizeDialog;
class OpacityDialog;
class IconEntriesWindow;
class IconExporter;
class IconPreview;
class KeysSheet;
class PaletteCommands;
class QAction;

// The editor's one window. It wires its controls (frmMainControls, named
// as in the design) to their event handlers, each short: it reads its
// arguments and hands over to the part of the program that owns the behaviour.
class frmMain : public QMainWindow, public frmMainControls {
    Q_OBJECT
public:
    // The drawing starts blank at side × side (tesela --new N), 32 by default.
    explicit frmMain(std::unique_ptr<CommonDialog> dialog, int side = DesignSide);
    ~frmMain() override;

    // Centres the window, sets up the controls, picks the pencil and turns
    // the grid lines on. Runs once, before the window is shown.
    void Form_Load();

    // Event handlers, as the controls raise them.
    void Form_MouseMove();
    void picModeSel_Click(int Index);
    void txtAlpha_GotFocus();
    void Color_MouseDown(int Index, int Button);
    void Color_DblClick(int Index);
    void grid_MouseDown(int Button, int Shift, double X, double Y);
    void grid_MouseMove(int Button, int Shift, double X, double Y);
    void grid_MouseUp(int Button, int Shift, double X, double Y);
    void cmdGrid_Click();
    void cmdShift_Click(int Index);
    void cmdFlipH_Click();
    void cmdFlipV_Click();
    void cmdRotate_Click();
    void cmdClear_MouseDown(int Button);
    void cmdCopy_Click();
    void cmdCut_Click();
    void cmdPaste_Click();
    void cmdFont_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileExit_Click();

    // Opens a picture as "&Abrir" does once the dialog has given its path,
    // into a 32 × 32 drawing: the same message when it cannot, and then
    // nothing changes. With a side, an icon's deepest side × side entry
    // instead, at its own size (tesela --entry N FILE), the message naming
    // the sizes it has when it has none of that.
    void OpenFile(const QString& path, int side = 0);
    // The drawing's side, as the image has it.
    int DrawingSide() const { return document_.Side(); }
    // The drawing with its history and where it came from.
    Document& Doc() { return document_; }
    const Document& Doc() const { return document_; }
    // Ctrl+Shift+N: the side of the drawing chosen in a dialog, the drawing
    // kept from its top-left or cleared, as one step of the history.
    void ChooseDrawingSize();
    // The drawing made side × side, kept from its top-left (what grows is
    // transparent) or cleared; nothing for a side outside 1..MaxSide.
    void SetDrawingSide(int side, bool keep);
    // How the size dialog is asked: a person through exec(), or a test's script.
    void SetSizePrompt(std::function<bool(DrawingSizeDialog&)> prompt) { sizePrompt_ = std::move(prompt); }
    // Ctrl+Shift+A: the opacity of both paints, as whole percentages; a
    // percentage left as it was shown leaves its paint as it was.
    void ChooseOpacity();
    void SetOpacityPrompt(std::function<bool(OpacityDialog&)> prompt) { opacityPrompt_ = std::move(prompt); }

    // Keys of the whole window (the text box keeps its own).
    void Undo();
    void Redo();
    void CopyKey();
    void CutKey();
    // The desktop clipboard's image, if it holds one, becomes the clip in paste mode.
    void PasteFromClipboard();
    // The icon written out as PNG or ICO (Ctrl+Shift+E, and the icon's context menu).
    void Export();
    IconExporter& Exporter() { return *exporter_; }
    // The eyedropper: with the pointer over a cell of the grid, the button's
    // colour (Button 1 the left, any other the right) takes that pixel's colour.
    void TakeColour(int Button);
    void SwapColours();
    // The button (1 the left, any other the right) takes the transparent paint.
    void TakeTransparentPaint(int Button);
    // Whatever is not opaque in the grid and the icon shows over a checker,
    // or again as the design shows it.
    void ToggleTransparencyView();
    bool ShowsTransparency() const { return view_->ShowsTransparency(); }
    // M and Shift+M: every tool draws in mirror across the upright axis, the
    // level one or both; off at start-up and after an open.
    Mirror& DrawingMirror() { return *mirror_; }
    const Mirror& DrawingMirror() const { return *mirror_; }
    // The two side windows: opened, or raised when already open.
    void ShowPreview();
    void ShowKeysSheet();
    // The entries of the icon file the drawing came from, to choose one for
    // the grid (Ctrl+Shift+I); a message when it came from no icon.
    void ShowIconEntries();
    IconEntriesWindow* EntriesWindow() const { return entriesWindow_; }
    // The entry of the icon the drawing came from that the drawing is, as
    // it was opened from it (through undo and redo alike) and still at the
    // entry's size; -1 for none.
    int EntryInDrawing() const { return document_.EntryInDrawing(); }
    // Null until first opened.
    IconPreview* Preview() const { return preview_; }
    // The swatches from a palette file, and as one (Ctrl+Shift+O, Ctrl+Shift+S).
    void LoadPalette();
    void SavePalette();
    PaletteCommands& Palettes() { return *palettes_; }
    KeysSheet* Sheet() const { return keysSheet_; }
    // The action of each row of WindowCommands, in its order.
    QAction* CommandAction(std::size_t row) const { return commandActions_.at(row); }
    // A mouse button is held on the grid: a stroke is under way.
    bool StrokeHeld() const { return gridButtons_ != 0 || Busy(); }

    // Procedures of the window.
    void CentreOnScreen();
    void InitControls();
    void ShowClock();
    void PaintCell(std::int16_t X, std::int16_t Y, Colour colour) { view_->PaintCell(X, Y, colour, LinesOn()); }
    void RefreshGrid() { view_->RefreshGrid(LinesOn()); }
    // The grid-lines state, held in the caption of cmdGrid.
    bool LinesOn() const;
    // The grid's cells for the drawing as it is.
    const GridView& View() const { return *view_; }

    // The window's variables.
    std::int16_t Tool = 0;
    PointerState Pointer;
    ClipRegion Clip{TitleBarTextColour, Surface::Channels::ColourAndAlpha};

    CommonDialog& cd;

    const History& ImageHistory() const { return document_.ImageHistory(); }
    HistoryRecorder& Recorder() { return document_.Recorder(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectEvents();
    Paint ButtonColour(int Button) const;
    GridEvent Event(int Button, int Shift, double X, double Y) const;
    void CreateCommands();
    void AddContextMenu();
    // A button is held on the grid: what would change the image waits.
    bool Busy() const { return document_.Recorder().Busy(); }
    // The items of commands that turn something on and off show whether it is.
    void ShowCommandStates();
    // After an open: the caption, the file name proposed and the grid.
    void Opened(const QString& path);
    // The drawing's side changed: the boxes, the clip box and the grid follow.
    void DrawingResized();
    // The entries' window, when open, marks the entry the drawing is now.
    void MarkEntryInDrawing();
    // The entries of the icon the drawing came from, listed anew when it is
    // another icon or has been read again since the window last listed it.
    void ListIconEntries();
    void OpenEntry(int index);
    // Moves a side window beside the editor's, never over the grid.
    void PlaceBeside(QWidget& window) const;
    // Copy and cut: the clip can be pasted, the frame no longer copied.
    void ClipTaken();
    void PublishClip() const;
    void SetPanelWidths();

    std::unique_ptr<CommonDialog> dialog_;
    Document document_;
    std::unique_ptr<GridView> view_;
    std::unique_ptr<ToolKit> kit_;
    std::unique_ptr<Mirror> mirror_;
    std::unique_ptr<GridPointer> pointer_;
    std::unique_ptr<IconExporter> exporter_;
    std::unique_ptr<PaletteCommands> palettes_;
    std::vector<QAction*> commandActions_;
    IconPreview* preview_ = nullptr;
    KeysSheet* keysSheet_ = nullptr;
    IconEntriesWindow* entriesWindow_ = nullptr;
    std::function<bool(DrawingSizeDialog&)> sizePrompt_;
    std::function<bool(OpacityDialog&)> opacityPrompt_;
    int listedReading_ = 0; // the reading of the icon the entries' window lists
    int gridButtons_ = 0;   // the buttons pressed on the grid and not yet released
    bool textBoxKeptFocus_ = false;
    bool placedInFrame_ = false; // centred again once the window manager framed the window
    QString clockText_;
    qint64 clockUntil_ = 0;
};
