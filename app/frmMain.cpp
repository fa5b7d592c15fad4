#include "frmMain.h"

#include "AccessibleNames.h"
#include "ClipboardData.h"
#include "ClipboardImage.h"
#include "Commands.h"
#include "DrawingSizeDialog.h"
#include "ExportDialog.h"
#include "FileDrops.h"
#include "IconEntriesWindow.h"
#include "IconFile.h"
#include "IconPreview.h"
#include "KeysSheet.h"
#include "OpacityDialog.h"
#include "Palette.h"
#include "PaletteCommands.h"
#include "PictureFile.h"
#include "Placement.h"
#include "TextFont.h"
#include "Tools.h"
#include "Transforms.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <algorithm>

namespace {

// A Wayland client has no say in where its windows stand: the compositor chooses.
bool CompositorPlacesWindows() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

} // namespace

frmMain::frmMain(std::unique_ptr<CommonDialog> dialog, int side)
    : cd(*dialog)
    , dialog_(std::move(dialog))
    // A blank drawing of another side is where the history starts, no step of it.
    , document_(IsDrawingSide(side) ? side : DesignSide, TitleBarTextColour)
{
    Build(this);
    Ikon->ShowDrawing(document_.Drawing());
    if (DrawingSide() != DesignSide) {
        LayOut(DrawingSide());
        picCap->Drawing().Resize(std::max(DrawingSide(), DesignSide), std::max(DrawingSide(), DesignSide));
    }
    view_ = std::make_unique<GridView>(grid->Drawing(), Ikon->Drawing());
    grid->SetMouseArea(QSize(view_->Extent(), view_->Extent()));
    ConnectEvents();
    CreateCommands();
    AddContextMenu();
    setAcceptDrops(true);
    NameForScreenReaders(*this);
}

frmMain::~frmMain() = default;

void frmMain::ConnectEvents()
{
    OnClientMouseMove([this] { Form_MouseMove(); });
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);

    for (int i = 0; i < PickableTools; ++i)
        connect(picModeSel[i], &PictureBox::Click, this, [this, i] { picModeSel_Click(i); });
    for (int i = 0; i < Palette::Swatches; ++i) {
        connect(Color[i], &PictureBox::MouseDown, this,
                [this, i](int Button, int, double, double) { Color_MouseDown(i, Button); });
        connect(Color[i], &PictureBox::DblClick, this, [this, i] { Color_DblClick(i); });
    }
    for (int i = 0; i < 8; ++i)
        connect(cmdShift[i], &QPushButton::clicked, this, [this, i] { cmdShift_Click(i); });
    connect(grid, &PictureBox::MouseDown, this, &frmMain::grid_MouseDown);
    connect(grid, &PictureBox::MouseMove, this, &frmMain::grid_MouseMove);
    connect(grid, &PictureBox::MouseUp, this, &frmMain::grid_MouseUp);
    connect(cmdGrid, &QPushButton::clicked, this, &frmMain::cmdGrid_Click);
    connect(cmdFlipH, &QPushButton::clicked, this, &frmMain::cmdFlipH_Click);
    connect(cmdFlipV, &QPushButton::clicked, this, &frmMain::cmdFlipV_Click);
    connect(cmdRotate, &QPushButton::clicked, this, &frmMain::cmdRotate_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmMain::cmdCopy_Click);
    connect(cmdCut, &QPushButton::clicked, this, &frmMain::cmdCut_Click);
    connect(cmdPaste, &QPushButton::clicked, this, &frmMain::cmdPaste_Click);
    connect(cmdFont, &QPushButton::clicked, this, &frmMain::cmdFont_Click);
    // The clear button acts when a mouse button goes down on it, and never on a click.
    cmdClear->installEventFilter(this);
    txtAlpha->installEventFilter(this);
    // A picture dragged from a file manager opens as "&Abrir" would; on the
    // text box too, which would otherwise take the file's address as text.
    auto* drops = new FileDrops(this, [this](const QString& path) { OpenFile(path); });
    drops->Watch(this);
    drops->Watch(txtAlpha);

    kit_ = std::make_unique<ToolKit>(
        ToolKit{Ikon->Drawing(), picCap->Drawing(), *view_, Pointer, Clip, *shLine, *shRect, *shCircle, *shCapture});
    mirror_ = std::make_unique<Mirror>(*kit_, *grid, grid->BorderWidth());
    pointer_ = std::make_unique<GridPointer>(*kit_, *mirror_);

    // Whatever changes the image, now or in a command yet to come, is recorded.
    connect(Ikon, &PictureBox::DrawingChanged, this, [this] { document_.Recorder().ImageChanged(); });
    connect(Ikon, &PictureBox::DrawingResized, this, &frmMain::DrawingResized);

    exporter_ = std::make_unique<IconExporter>(*this, cd);
    palettes_ = std::make_unique<PaletteCommands>(*this, cd, Color);
}

void frmMain::CreateCommands()
{
    for (const Command& command : WindowCommands()) {
        auto* action = new QAction(command.name, this);
        action->setShortcuts(QList<QKeySequence>(command.keys.begin(), command.keys.end()));
        action->setAutoRepeat(command.repeats);
        action->setCheckable(bool(command.checked));
        connect(action, &QAction::triggered, this, [this, &command] {
            if (command.stroke == DuringStroke::Acts || !StrokeHeld())
                command.run(*this);
            ShowCommandStates();
        });
        addAction(action);
        commandActions_.push_back(action);
    }
}

// The real-size icon's menu: the export, then what a user who never reads a
// manual looks for, each with its key shown beside it.
void frmMain::AddContextMenu()
{
    QMenu* menu = AddExportMenu(Ikon, [this] { Export(); });
    for (std::size_t i = 0; i < WindowCommands().size(); ++i)
        if (WindowCommands()[i].inIconMenu)
            menu->addAction(commandActions_[i]);
    connect(menu, &QMenu::aboutToShow, this, &frmMain::ShowCommandStates);
}

void frmMain::ShowCommandStates()
{
    for (std::size_t i = 0; i < WindowCommands().size(); ++i)
        if (const auto& checked = WindowCommands()[i].checked)
            commandActions_[i]->setChecked(checked(*this));
}

void frmMain::Undo()
{
    if (document_.Undo()) {
        RefreshGrid();
        MarkEntryInDrawing();
    }
}

void frmMain::Redo()
{
    if (document_.Redo()) {
        RefreshGrid();
        MarkEntryInDrawing();
    }
}

void frmMain::MarkEntryInDrawing()
{
    if (entriesWindow_ && entriesWindow_->isVisible() && document_.Icon() && document_.Icon()->reading == listedReading_)
        entriesWindow_->SetCurrent(EntryInDrawing());
}

void frmMain::DrawingResized()
{
    const int side = DrawingSide();
    LayOut(side);
    // The clip box shows clips up to the drawing's side, and never less than
    // the design's; the clip itself keeps its size.
    const int box = std::max(side, DesignSide);
    picCap->Drawing().Resize(box, box);
    Clip.ShowIn(picCap->Drawing());
    view_->Resized(LinesOn());
    // The grid's ground past the last cell is no part of the drawing for the mouse.
    grid->SetMouseArea(QSize(view_->Extent(), view_->Extent()));
    mirror_->Resized();
}

void frmMain::ChooseDrawingSize()
{
    DrawingSizeDialog dialog(DrawingSide(), this);
    const bool chosen = sizePrompt_ ? sizePrompt_(dialog) : dialog.exec() == QDialog::Accepted;
    if (!chosen)
        return;
    if (const std::optional<DrawingSizeDialog::Choice> choice = dialog.Chosen())
        SetDrawingSide(choice->side, choice->keep);
}

void frmMain::ChooseOpacity()
{
    const Paint left = LeftColor->BackColor(), right = RightColor->BackColor();
    OpacityDialog dialog(left.Opacity(), right.Opacity(), this);
    const bool chosen = opacityPrompt_ ? opacityPrompt_(dialog) : dialog.exec() == QDialog::Accepted;
    const std::optional<OpacityDialog::Choice> choice = dialog.Chosen();
    if (!chosen || !choice)
        return;
    const std::pair<PictureBox*, int> boxes[] = {{LeftColor, choice->left}, {RightColor, choice->right}};
    for (const auto& [box, percent] : boxes)
        if (percent != PercentOfOpacity(box->BackColor().Opacity()))
            box->SetBackColor(box->BackColor().WithOpacity(OpacityOfPercent(percent)));
}

void frmMain::SetDrawingSide(int side, bool keep)
{
    if (!IsDrawingSide(side) || Busy())
        return;
    document_.Resize(side, keep);
    RefreshGrid();
    MarkEntryInDrawing();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdClear && event->type() == QEvent::MouseButtonPress)
        cmdClear_MouseDown(ButtonValue(static_cast<QMouseEvent*>(event)->button()));
    else if (watched == txtAlpha && event->type() == QEvent::ShortcutOverride) {
        // What the text box types, and its own editing keys, stay its own while it has the focus.
        const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
        if (TextBoxKeepsKey(pressed) && CommandOfKey(pressed))
            event->accept();
    } else if (watched == txtAlpha && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Focus that leaves with the window or for a menu, and comes back with
        // it, was never away from the box: that return is no new pick.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool withWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (event->type() == QEvent::FocusOut) {
            textBoxKeptFocus_ = withWindow;
        } else {
            if (!(textBoxKeptFocus_ && withWindow))
                txtAlpha_GotFocus();
            textBoxKeptFocus_ = false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

Paint frmMain::ButtonColour(int Button) const
{
    return Palette::ButtonColour(Button, LeftColor->BackColor(), RightColor->BackColor());
}

bool frmMain::LinesOn() const { return cmdGrid->text() != QLatin1String(GridLinesOffCaption); }

GridEvent frmMain::Event(int Button, int Shift, double X, double Y) const
{
    return GridEvent{Button, Shift, X, Y, ButtonColour(Button), LinesOn(), txtAlpha->text()};
}

void frmMain::Form_Load()
{
    CentreOnScreen();
    InitControls();
    picModeSel_Click(ToolDraw);
    cmdGrid_Click();
    grid->setFocus(Qt::OtherFocusReason);
}

void frmMain::CentreOnScreen()
{
    if (CompositorPlacesWindows())
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    move(CentredPosition(screen->geometry(), frameGeometry().size()));
}

void frmMain::InitControls()
{
    for (int i = 0; i < 16; ++i)
        Color[i]->SetBackColor(QBColor(i));
    for (int i = Palette::FirstCustom; i < Palette::Swatches; ++i)
        Color[i]->setToolTip(QString::fromUtf8(Palette::CustomHint));

    SBar->AddPanel();
    SBar->AddPanel();
    SetPanelWidths();
    ShowClock();
}

void frmMain::SetPanelWidths()
{
    // Shares of the window's outer width at start-up, never recomputed.
    const float width = float(frameGeometry().width()) * TwipsPerPixel;
    for (int i = 0; i < int(PanelShares.size()); ++i)
        SBar->SetWidth(PanelTool + i, PanelShares[i] * width);
}

void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager frames the window only once it is shown: then its
    // outer size is known, and the place and the panels are set again from it.
    if (placedInFrame_ || frameGeometry().size() == geometry().size())
        return;
    placedInFrame_ = true;
    CentreOnScreen();
    SetPanelWidths();
}

void frmMain::ShowClock()
{
    // Local time looks at the time zone file on every call; its text changes once a minute.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now >= clockUntil_ || now < clockUntil_ - 60000) { // a new minute, or the clock was set back
        clockText_ = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        clockUntil_ = (now / 60000 + 1) * 60000;
    }
    SBar->SetText(PanelClock, clockText_);
}

void frmMain::Form_MouseMove()
{
    SBar->SetText(PanelCell, QString());
    ShowClock();
}

void frmMain::picModeSel_Click(int Index)
{
    Tool = static_cast<std::int16_t>(Index);
    picMode->SetPicture(picModeSel[Index]->Picture());
    SBar->SetText(PanelTool, picModeSel[Index]->toolTip());
    ShowClock();
    cmdPaste->setEnabled(false);
    cmdCut->setEnabled(false);
    cmdCopy->setEnabled(false);
    shCapture->hide();
}

void frmMain::txtAlpha_GotFocus() { picModeSel_Click(ToolText); }

void frmMain::Color_MouseDown(int Index, int Button)
{
    PictureBox* target = Button == 1 ? LeftColor : RightColor;
    target->SetBackColor(Color[Index]->BackColor());
}

void frmMain::Color_DblClick(int Index)
{
    if (Index < Palette::FirstCustom)
        return;
    if (!cd.ShowColor())
        return;
    Color[Index]->SetBackColor(cd.Color);
}

void frmMain::grid_MouseDown(int Button, int Shift, double X, double Y)
{
    gridButtons_ |= Button;
    document_.Recorder().StrokeBegan();
    pointer_->MouseDown(Tool, Event(Button, Shift, X, Y));
}

void frmMain::grid_MouseMove(int Button, int Shift, double X, double Y)
{
    X = view_->OnCells(X);
    Y = view_->OnCells(Y);
    gridButtons_ &= Button; // a release that never came is over once a move says so
    ShowClock();
    if (grid->cursor().shape() != Qt::CrossCursor)
        grid->setCursor(Qt::CrossCursor);
    pointer_->Track(X, Y);
    SBar->SetText(PanelCell, CellText(Pointer.CellX, Pointer.CellY));
    pointer_->MouseMove(Tool, Event(Button, Shift, X, Y));
}

void frmMain::grid_MouseUp(int Button, int Shift, double X, double Y)
{
    X = view_->OnCells(X);
    Y = view_->OnCells(Y);
    if (pointer_->MouseUp(Tool, Event(Button, Shift, X, Y)) == ToolOutcome::RegionFramed) {
        cmdCopy->setEnabled(true);
        cmdCut->setEnabled(true);
    }
    gridButtons_ &= ~Button;
    document_.Recorder().StrokeEnded();
}

void frmMain::cmdGrid_Click()
{
    const bool on = view_->ToggleLines(LinesOn());
    cmdGrid->setText(QString::fromUtf8(on ? GridLinesOnCaption : GridLinesOffCaption));
}

void frmMain::cmdShift_Click(int Index)
{
    ShiftByButton(Ikon->Drawing(), Index);
    RefreshGrid();
}

void frmMain::cmdFlipH_Click()
{
    FlipHorizontal(Ikon->Drawing());
    RefreshGrid();
}

void frmMain::cmdFlipV_Click()
{
    FlipVertical(Ikon->Drawing());
    RefreshGrid();
}

void frmMain::cmdRotate_Click()
{
    Transpose(Ikon->Drawing());
    RefreshGrid();
}

void frmMain::cmdClear_MouseDown(int Button)
{
    ClearImage(Ikon->Drawing(), ButtonColour(Button));
    RefreshGrid();
}

void frmMain::cmdCopy_Click()
{
    CopyRegion(*kit_);
    ClipTaken();
}

void frmMain::cmdCut_Click()
{
    CutRegion(*kit_, LinesOn());
    ClipTaken();
}

void frmMain::ClipTaken()
{
    cmdPaste->setEnabled(true);
    cmdCopy->setEnabled(false);
    cmdCut->setEnabled(false);
    PublishClip();
}

void frmMain::CopyKey()
{
    if (cmdCopy->isEnabled() && !Busy())
        cmdCopy_Click();
}

void frmMain::CutKey()
{
    if (cmdCut->isEnabled() && !Busy())
        cmdCut_Click();
}

// Other programs get the clip at its real size.
void frmMain::PublishClip() const
{
    if (QMimeData* data = ClipboardDataOfClip(Clip.Pixels(), Clip.Width(), Clip.Height()))
        QGuiApplication::clipboard()->setMimeData(data);
}

void frmMain::PasteFromClipboard()
{
    if (Busy())
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    if (Clip.Take(ClipboardPicture(*data), DrawingSide()).isEmpty())
        return;
    Clip.ShowIn(picCap->Drawing());
    cmdPaste->setEnabled(true);
    cmdPaste_Click();
}

void frmMain::Export()
{
    if (Busy())
        return;
    ExportContext context;
    if (const std::optional<Document::WriteBack> back = document_.DefaultWriteBack()) {
        context.iconPath = back->path;
        context.iconChanged = back->changedOnDisk;
        context.ownSide = back->side;
    }
    context.pictureSide = document_.PictureSide();
    if (document_.Origin().file)
        context.sourcePath = document_.Origin().file->path;
    context.otherEntries = document_.OtherEntries();
    context.setName = document_.SourceName();
    const std::optional<ExportWritten> written
        = exporter_->Run(Ikon->Drawing().Image(), LeftColor->BackColor(), RightColor->BackColor(), context);
    if (!written)
        return;
    document_.Written(written->path, written->sides);
    if (entriesWindow_ && entriesWindow_->isVisible() && document_.Icon())
        ListIconEntries();
}

void frmMain::cmdPaste_Click()
{
    picMode->SetPicture(PastePicture());
    cmdCopy->setEnabled(false);
    cmdCut->setEnabled(false);
    Tool = ToolPaste;
}

void frmMain::cmdFont_Click()
{
    const std::optional<TextBoxLook> look = ChooseTextFont(cd, txtAlpha->font(), Ikon->Drawing());
    if (!look)
        return;
    cmdFont->setText(look->Caption);
    txtAlpha->setFont(look->Font);
    QPalette palette = txtAlpha->palette();
    palette.setColor(QPalette::Text, look->TextColour);
    txtAlpha->setPalette(palette);
}

void frmMain::mnuFileOpen_Click()
{
    const QString previous = cd.FileName;
    cd.Filter = QString::fromUtf8(IconFilesFilter);
    if (!cd.ShowOpen())
        return;
    const QString chosen = cd.FileName;
    cd.FileName = previous;
    OpenFile(chosen);
}

void frmMain::OpenFile(const QString& path, int side)
{
    // Read first: a file that cannot be read changes neither the image nor the caption.
    if (const FileResult opened = document_.Open(path, side); !opened.ok()) {
        cd.ShowError(windowTitle(), QStringLiteral("No se pudo abrir el archivo «%1»: %2.").arg(path, opened.message()));
        return;
    }
    Opened(path);
}

void frmMain::Opened(const QString& path)
{
    cd.FileName = path;
    setWindowTitle(QString::fromUtf8(FileCaptionPrefix) + path);
    // A picture opened is drawn anew: no mirror is on.
    mirror_->SetAxes({});
    RefreshGrid();
    if (entriesWindow_ && entriesWindow_->isVisible()) {
        if (document_.Icon())
            ListIconEntries();
        else
            entriesWindow_->close();
    }
}

void frmMain::ShowIconEntries()
{
    if (const SourceFile* icon = document_.Icon()) {
        const QString path = icon->path;
        if (const FileResult read = document_.CheckIcon(); !read.ok()) {
            cd.ShowError(windowTitle(),
                         QStringLiteral("El icono «%1» ha cambiado desde que se abrió y ya no se puede leer: %2.")
                             .arg(path, read.message()));
            if (entriesWindow_)
                entriesWindow_->close();
            return;
        }
    }
    if (!document_.Icon()) {
        cd.ShowMessage(windowTitle(), QStringLiteral("El dibujo no viene de un icono."));
        return;
    }
    if (!entriesWindow_) {
        entriesWindow_ = new IconEntriesWindow(this);
        connect(entriesWindow_, &IconEntriesWindow::EntryChosen, this, &frmMain::OpenEntry);
    }
    if (document_.Icon()->reading != listedReading_)
        ListIconEntries();
    else
        entriesWindow_->SetCurrent(EntryInDrawing());
    // Open already, it is raised and given the keyboard; a window newly shown
    // is on top with the keyboard anyway.
    if (entriesWindow_->isVisible()) {
        entriesWindow_->raise();
        entriesWindow_->activateWindow();
        return;
    }
    PlaceBeside(*entriesWindow_);
    entriesWindow_->show();
}

void frmMain::ListIconEntries()
{
    const SourceFile& icon = *document_.Icon();
    std::vector<IconEntriesWindow::Entry> listed;
    for (ListedEntry& entry : ListEntries(icon.bytes, icon.icon))
        listed.push_back({std::move(entry.picture), entry.size, entry.bits, std::move(entry.refused)});
    entriesWindow_->SetEntries(listed, EntryInDrawing());
    listedReading_ = icon.reading;
}

void frmMain::OpenEntry(int index)
{
    const SourceFile* icon = document_.Icon();
    if (!icon || Busy())
        return;
    const QString path = icon->path;
    // As "&Abrir" would open a picture of it, into a drawing of its own size;
    // the caption and the file stay.
    if (const FileResult opened = document_.OpenEntry(index); !opened.ok()) {
        cd.ShowError(windowTitle(), QStringLiteral("No se pudo abrir la imagen del icono «%1»: %2.").arg(path, opened.message()));
        return;
    }
    RefreshGrid();
}

void frmMain::mnuFileSave_Click()
{
    const QString remembered = cd.FileName;
    cd.Filter = QString::fromUtf8(IconFilesFilter);
    cd.Flags = CommonDialog::OverwritePrompt;
    if (!cd.ShowSave())
        return;
    Surface& image = Ikon->Drawing();
    image.PictureFromImage();
    // Written first, so that a failed save leaves the caption as it was.
    const FileResult saved = SavePicture(image, cd.FileName);
    if (!saved.ok()) {
        cd.ShowError(windowTitle(), QStringLiteral("No se pudo grabar el archivo «%1»: %2.").arg(cd.FileName, saved.message()));
        cd.FileName = remembered;
        return;
    }
    if (cd.FileName != remembered)
        setWindowTitle(QString::fromUtf8(FileCaptionPrefix) + cd.FileName);
}

void frmMain::mnuFileExit_Click() { close(); }

void frmMain::closeEvent(QCloseEvent* event)
{
    // The side windows end with the editor's.
    if (preview_)
        preview_->close();
    if (keysSheet_)
        keysSheet_->close();
    QMainWindow::closeEvent(event);
}

void frmMain::TakeColour(int Button)
{
    const QPoint screen = QCursor::pos();
    if (QApplication::widgetAt(screen) != grid)
        return;
    // The border line is no cell.
    const std::optional<QPointF> at = grid->DrawingPoint(grid->mapFromGlobal(QPointF(screen)));
    if (!at)
        return;
    const std::optional<QRgb> pixel = Ikon->Drawing().Pixel(view_->CellOf(at->x()), view_->CellOf(at->y()));
    if (!pixel)
        return;
    // The pixel's colour with its opacity: over a transparent one, the transparent paint.
    (Button == 1 ? LeftColor : RightColor)->SetBackColor(Paint::OfPixel(*pixel));
}

void frmMain::TakeTransparentPaint(int Button) { (Button == 1 ? LeftColor : RightColor)->SetBackColor(Paint::Transparent()); }

void frmMain::ToggleTransparencyView()
{
    const bool on = !view_->ShowsTransparency();
    view_->SetShowsTransparency(on);
    Ikon->SetShowsTransparency(on);
    RefreshGrid();
}

void frmMain::SwapColours()
{
    const Paint left = LeftColor->BackColor();
    LeftColor->SetBackColor(RightColor->BackColor());
    RightColor->SetBackColor(left);
}

void frmMain::ShowPreview()
{
    // Made when first asked for: nothing of it is start-up's work.
    if (!preview_)
        preview_ = new IconPreview(*Ikon, this);
    // Open already, it is only raised; a window newly shown is on top anyway.
    if (preview_->isVisible()) {
        preview_->raise();
        return;
    }
    PlaceBeside(*preview_);
    preview_->show();
}

void frmMain::PlaceBeside(QWidget& window) const
{
    if (CompositorPlacesWindows())
        return;
    // Its frame is not made yet: the editor's own stands for it.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect gridOnScreen(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    const QSize size = window.isVisible() || window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    if (screen)
        window.move(BesidePosition(screen->availableGeometry(), frameGeometry(), gridOnScreen, size.grownBy(frame)));
}

void frmMain::LoadPalette() { palettes_->Load(); }

void frmMain::SavePalette() { palettes_->Save(); }

void frmMain::ShowKeysSheet()
{
    if (!keysSheet_)
        keysSheet_ = new KeysSheet(*this);
    keysSheet_->show();
    keysSheet_->raise();
    keysSheet_->activateWindow();
}
