#include "frmMain.h"

#include "ClipboardImage.h"
#include "ExportDialog.h"
#include "Palette.h"
#include "Pictures.h"
#include "PictureFile.h"
#include "TextFont.h"
#include "Tools.h"
#include "Transforms.h"
#include "Twips.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace {

// The first local file among the dragged addresses; empty when none is
// (a web address, text).
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return QDir::cleanPath(url.toLocalFile());
    return {};
}

// Taken as a copy whatever the file manager proposes: a "move" would let it
// delete the file once dropped.
bool AcceptCopy(QDropEvent* event)
{
    if (DroppedFile(event->mimeData()).isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

// The picture another program offers, read from its bytes by our own
// bounded loader: the other side of the clipboard is outside input. PNG
// first, as the desktop's common type.
QImage ClipboardPicture(const QMimeData& data)
{
    QStringList types = data.formats().filter(QRegularExpression(QStringLiteral("^image/")));
    std::stable_partition(types.begin(), types.end(), [](const QString& type) { return type == u"image/png"; });
    for (const QString& type : types) {
        QImage picture;
        if (ReadPictureData(data.data(type), &picture).isEmpty())
            return picture;
    }
    // Put there by Qt code of this process, as an image object.
    return data.hasImage() ? qvariant_cast<QImage>(data.imageData()) : QImage();
}

constexpr int ClientWidthTwips = 8355;
constexpr int ClientHeightTwips = 6480;
constexpr int StatusHeightTwips = 255;

QRect Twips(int left, int top, int width, int height) { return {left, top, width, height}; }

template <typename W>
W* Placed(W* widget, const QRect& twips)
{
    widget->setGeometry(PixelsOfTwips(twips));
    return widget;
}

QGroupBox* MakeFrame(QWidget* parent, const char* caption, const QRect& twips)
{
    return Placed(new QGroupBox(QString::fromUtf8(caption), parent), twips);
}

QLabel* MakeLabel(QWidget* parent, const char* caption, const QRect& twips)
{
    return Placed(new QLabel(QString::fromUtf8(caption), parent), twips);
}

QPushButton* MakeButton(QWidget* parent, const char* caption, const QRect& twips)
{
    return Placed(new QPushButton(QString::fromUtf8(caption), parent), twips);
}

// A button that shows a 16 × 15 picture and no text; disabled until the clip allows it.
QPushButton* MakePictureButton(QWidget* parent, const QImage& picture, const QRect& twips)
{
    auto* button = Placed(new QPushButton(parent), twips);
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    button->setIconSize(picture.size());
    button->setEnabled(false);
    return button;
}

// The bare background of the window: a move over it, and over no control,
// is the window's own; the status bar follows its bottom edge.
class ClientArea : public QWidget {
public:
    std::function<void()> OnMouseMove;
    StatusBar* Bar = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!childAt(event->position().toPoint()) && OnMouseMove)
            OnMouseMove();
    }
    void resizeEvent(QResizeEvent*) override { DockBar(); }

public:
    void DockBar()
    {
        if (Bar) {
            const int h = RoundHalfEven(double(StatusHeightTwips) / TwipsPerPixel);
            Bar->setGeometry(0, height() - h, width(), h);
        }
    }
};

} // namespace

frmMain::frmMain(std::unique_ptr<CommonDialog> dialog)
    : cd(*dialog)
    , dialog_(std::move(dialog))
{
    setWindowTitle(QStringLiteral("Editor de Iconos"));
    setWindowIcon(QIcon(QPixmap::fromImage(Picture("window_icon"))));
    CreateControls();
    ConnectEvents();
    CreateKeys();
    SetTabOrder();
    setAcceptDrops(true);
}

frmMain::~frmMain() = default;

void frmMain::CreateControls()
{
    auto* client = new ClientArea;
    client_ = client;
    client->setMouseTracking(true);
    client->setAutoFillBackground(true);
    QPalette background = client->palette();
    background.setColor(QPalette::Window, QColor(ToQRgb(SystemColour(10))));
    client->setPalette(background);
    setCentralWidget(client);

    mnuFile = menuBar()->addMenu(QStringLiteral("&Opciones"));
    mnuFileOpen = mnuFile->addAction(QStringLiteral("&Abrir"));
    mnuFileSave = mnuFile->addAction(QStringLiteral("&Grabar"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("&Salir"));

    using Border = PictureBox::Border;
    using Scale = Surface::Scale;

    Frame2 = MakeFrame(client, "Objeto", Twips(0, 120, 855, 975));
    picMode = new PictureBox(Frame2, Twips(150, 240, 540, 540), Border::Flat, Scale::Pixels, SystemColour(5));
    picMode->Drawing().ForeColor = SystemColour(8);
    picMode->setToolTip(QStringLiteral("Objeto seleccionado"));

    Frame1 = MakeFrame(client, "Seleccionar Objeto", Twips(960, 120, 4575, 975));
    for (int i = 0; i < PickableTools; ++i) {
        picModeSel[i] = new PictureBox(Frame1, Twips(120 + 480 * i, 240, 540, 540), Border::ThreeD, Scale::Twips, White);
        picModeSel[i]->SetPicture(Picture(ToolTable[i].picture));
        picModeSel[i]->setToolTip(QString::fromUtf8(ToolTable[i].hint));
    }

    Label5 = MakeLabel(client, "Texto:", Twips(5640, 285, 735, 255));
    txtAlpha = Placed(new QLineEdit(client), Twips(6120, 240, 1455, 285));
    cmdFont = MakeButton(client, "MS Sans Serif", Twips(5640, 600, 2295, 375));

    grid = new PictureBox(client, Twips(0, 1200, 4832, 4832), Border::Flat, Scale::Twips, SystemColour(5));
    grid->Drawing().ForeColor = SystemColour(8);
    const int origin = grid->BorderWidth();
    shCapture = new Shape(grid, origin, Shape::Kind::Rectangle, 2160, 1560, 375, 495);
    shCapture->BorderColor = RGB(0, 0, 255);
    shCapture->BorderStyle = Shape::Style::DashDot;
    shRect = new Shape(grid, origin, Shape::Kind::Rectangle, 0, 0, 15, 15);
    shLine = new LineShape(grid, origin);
    shCircle = new Shape(grid, origin, Shape::Kind::Circle, 1320, 1800, 15, 15);

    LeftColor = new PictureBox(client, Twips(4920, 1200, 495, 495), Border::ThreeD, Scale::Twips, SystemColour(7));
    LeftColor->setToolTip(QStringLiteral("Left Button Color"));
    RightColor = new PictureBox(client, Twips(5400, 1200, 495, 495), Border::ThreeD, Scale::Twips, SystemColour(9));
    RightColor->setToolTip(QStringLiteral("Right Button Color"));
    for (int i = 0; i < Palette::Swatches; ++i) {
        const QPoint at = Palette::Place(i);
        Color[i] = new PictureBox(client, Twips(at.x(), at.y(), Palette::WidthTwips(i), Palette::HeightTwips), Border::ThreeD,
                                  Scale::Twips, Palette::StoredColour(i));
    }
    // Color(28) reaches into Color(31)'s square; the narrow one stays whole on top.
    Color[31]->raise();

    Ikon = new PictureBox(client, Twips(4920, 4920, 540, 540), Border::ThreeD, Scale::Pixels, SystemColour(9));
    Label1 = MakeLabel(client, "Icono", Twips(5520, 5040, 615, 255));
    picCap = new PictureBox(client, Twips(4920, 5400, 540, 540), Border::ThreeD, Scale::Pixels, SystemColour(9));
    Label4 = MakeLabel(client, "Clip", Twips(5520, 5520, 495, 255));
    // The two overlap by 60 twips; the icon, the work itself, stays whole.
    Ikon->raise();

    cmdClear = MakeButton(client, "&Limpiar", Twips(6000, 1200, 855, 375));
    cmdCut = MakePictureButton(client, Picture("clip_cut"), Twips(6960, 1200, 855, 375));
    cmdGrid = MakeButton(client, GridView::LinesOffCaption, Twips(6000, 1800, 855, 375));
    cmdCopy = MakePictureButton(client, Picture("clip_copy"), Twips(6960, 1800, 855, 375));
    cmdRotate = MakeButton(client, "R&otar", Twips(6000, 2400, 855, 375));
    // Alt+O belongs to the menu, as on every desktop; the caption keeps its underline.
    cmdRotate->setShortcut(QKeySequence());
    pastePicture_ = Picture("clip_paste");
    cmdPaste = MakePictureButton(client, pastePicture_, Twips(6960, 2400, 855, 375));
    cmdFlipH = MakeButton(client, "&Horizontal", Twips(6000, 3000, 855, 375));
    cmdFlipV = MakeButton(client, "&Vertical", Twips(6960, 3000, 855, 375));

    Frame3 = MakeFrame(client, "Posición imagen", Twips(6000, 3840, 2100, 2055));
    Frame3->setToolTip(QStringLiteral("Shifts Entire Image"));
    struct ShiftButton {
        const char* caption;
        const char* hint;
        int left, top;
    };
    static constexpr std::array<ShiftButton, 8> shifts = {{
        {"Der", "Derecha", 1440, 840},
        {"Izq", "Izquierda", 240, 840},
        {"Sup", "Arriba", 840, 240},
        {"Inf", "Abajo", 840, 1440},
        {"<", "Arriba Izquierda", 240, 240},
        {">", "Arriba Derecha", 1440, 240},
        {"<", "Abajo Izquierda", 240, 1440},
        {">", "Abajo Derecha", 1440, 1440},
    }};
    for (std::size_t i = 0; i < shifts.size(); ++i) {
        cmdShift[i] = MakeButton(Frame3, shifts[i].caption, Twips(shifts[i].left, shifts[i].top, 495, 495));
        cmdShift[i]->setToolTip(QString::fromUtf8(shifts[i].hint));
    }

    SBar = new StatusBar(client);
    client->Bar = SBar;

    // The client area is the designed size; the frame and the menu bar come on top.
    client->setMinimumSize(1, 1);
    resize(PixelsOfTwips(Twips(0, 0, ClientWidthTwips, ClientHeightTwips)).size() + QSize(0, menuBar()->sizeHint().height()));
    layout()->activate();
    client->DockBar();

    view_ = std::make_unique<GridView>(grid->Drawing(), Ikon->Drawing());
}

void frmMain::ConnectEvents()
{
    static_cast<ClientArea*>(client_)->OnMouseMove = [this] { Form_MouseMove(); };
    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);

    for (int i = 0; i < PickableTools; ++i)
        connect(picModeSel[i], &PictureBox::Click, this, [this, i] { picModeSel_Click(i); });
    for (int i = 0; i < Palette::Swatches; ++i) {
        connect(Color[i], &PictureBox::MouseDown, this, [this, i](int Button, int, double, double) { Color_MouseDown(i, Button); });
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

    // The tools, in the order of their codes.
    canvas_ = std::make_unique<Canvas>(Canvas{Ikon->Drawing(), *view_, Pointer});
    clipControls_ = std::make_unique<ClipControls>(ClipControls{Ikon->Drawing(), picCap->Drawing(), *view_, *shCapture, *cmdCut,
                                                                *cmdCopy, *cmdPaste, Pointer, Clip});
    tools_.push_back(std::make_unique<PencilTool>(*canvas_));
    tools_.push_back(std::make_unique<LineTool>(*canvas_, *shLine));
    tools_.push_back(std::make_unique<BoxTool>(*canvas_, *shRect, false));
    tools_.push_back(std::make_unique<BoxTool>(*canvas_, *shRect, true));
    tools_.push_back(std::make_unique<CircleTool>(*canvas_, *shCircle, false));
    tools_.push_back(std::make_unique<CircleTool>(*canvas_, *shCircle, true));
    tools_.push_back(std::make_unique<TextTool>(*canvas_, *txtAlpha));
    tools_.push_back(std::make_unique<FillTool>(*canvas_));
    tools_.push_back(std::make_unique<CaptureTool>(*clipControls_));
    tools_.push_back(std::make_unique<PasteTool>(*clipControls_));

    pointer_ = std::make_unique<GridPointer>(Pointer, Tool);
    for (std::size_t code = 0; code < tools_.size(); ++code)
        pointer_->SetTool(static_cast<int>(code), tools_[code].get());

    // Whatever changes the image, now or in a command yet to come, is recorded.
    history_ = std::make_unique<History>(Ikon->Drawing());
    connect(Ikon, &PictureBox::DrawingChanged, this, &frmMain::ImageChanged);

    exporter_ = std::make_unique<IconExporter>(*this, cd);
    AddExportMenu(Ikon, [this] { Export(); });
}

void frmMain::CreateKeys()
{
    const auto key = [this](const QKeySequence& sequence, void (frmMain::*action)()) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, action);
        windowKeys_.push_back(sequence);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), &frmMain::Undo);
    key(QKeySequence(Qt::CTRL | Qt::Key_Y), &frmMain::Redo);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &frmMain::Redo);
    key(QKeySequence(Qt::CTRL | Qt::Key_C), &frmMain::CopyKey);
    key(QKeySequence(Qt::CTRL | Qt::Key_X), &frmMain::CutKey);
    key(QKeySequence(Qt::CTRL | Qt::Key_V), &frmMain::PasteFromClipboard);
    // Not one of the text box's keys: it exports from there too.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), this), &QShortcut::activated, this, &frmMain::Export);
}

void frmMain::ImageChanged()
{
    // One step per command: recorded once the event that changed the image
    // is over, and for a stroke once its button is released.
    if (strokeUnderWay_)
        strokeChanged_ = true;
    if (recordQueued_ || strokeUnderWay_)
        return;
    recordQueued_ = true;
    QMetaObject::invokeMethod(this, &frmMain::RecordChange, Qt::QueuedConnection);
}

void frmMain::RecordChange()
{
    recordQueued_ = false;
    if (!strokeUnderWay_)
        history_->Record();
}

void frmMain::Undo()
{
    if (strokeUnderWay_)
        return;
    if (history_->Undo())
        RefreshGrid();
}

void frmMain::Redo()
{
    if (strokeUnderWay_)
        return;
    if (history_->Redo())
        RefreshGrid();
}

void frmMain::SetTabOrder()
{
    std::vector<QWidget*> order{grid, LeftColor, RightColor};
    for (int i = 0; i < 16; ++i)
        order.push_back(Color[i]);
    order.insert(order.end(), {Ikon, cmdClear, txtAlpha, cmdGrid, cmdCut, cmdCopy, cmdPaste, picCap, cmdRotate, cmdFlipH, cmdFlipV});
    for (int i = 16; i < 48; ++i)
        order.push_back(Color[i]);
    order.push_back(picMode);
    for (int i = 7; i >= 0; --i)
        order.push_back(cmdShift[i]);
    for (PictureBox* box : picModeSel)
        order.push_back(box);
    order.push_back(cmdFont);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmdClear && event->type() == QEvent::MouseButtonPress)
        cmdClear_MouseDown(ButtonValue(static_cast<QMouseEvent*>(event)->button()));
    else if (watched == txtAlpha && event->type() == QEvent::ShortcutOverride) {
        // The window's keys are the text box's own while it has the focus.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        if (std::find(windowKeys_.begin(), windowKeys_.end(), pressed) != windowKeys_.end())
            event->accept();
    }
    else if (watched == txtAlpha
             && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)
             && !DroppedFile(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
        // A file dropped on the text box is a file for the window, not text.
        if (event->type() == QEvent::Drop)
            dropEvent(static_cast<QDropEvent*>(event));
        else
            AcceptCopy(static_cast<QDropEvent*>(event));
        return true;
    }
    else if (watched == txtAlpha && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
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

Colour frmMain::ButtonColour(int Button) const
{
    return Palette::ButtonColour(Button, LeftColor->BackColor(), RightColor->BackColor());
}

bool frmMain::LinesOn() const { return cmdGrid->text() != QLatin1String(GridView::LinesOffCaption); }

GridEvent frmMain::Event(int Button, int Shift, double X, double Y) const
{
    return GridEvent{Button, Shift, X, Y, ButtonColour(Button), LinesOn()};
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
    // Unclamped: a window larger than the screen hangs over each edge by half its excess.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect outer = frameGeometry();
    const float left = (float(area.width()) * TwipsPerPixel - float(outer.width()) * TwipsPerPixel) / 2;
    const float top = (float(area.height()) * TwipsPerPixel - float(outer.height()) * TwipsPerPixel) / 2;
    move(area.x() + RoundHalfEven(left / TwipsPerPixel), area.y() + RoundHalfEven(top / TwipsPerPixel));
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
    SBar->SetWidth(1, 0.7f * width);
    SBar->SetWidth(2, 0.1f * width);
    SBar->SetWidth(3, 0.2f * width);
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

void frmMain::dragEnterEvent(QDragEnterEvent* event) { AcceptCopy(event); }
void frmMain::dragMoveEvent(QDragMoveEvent* event) { AcceptCopy(event); }

void frmMain::dropEvent(QDropEvent* event)
{
    if (!AcceptCopy(event))
        return;
    // After the drop is over, so that a message does not hold up the file manager.
    QTimer::singleShot(0, this, [this, path = DroppedFile(event->mimeData())] { OpenFile(path); });
}

void frmMain::ShowClock()
{
    // Local time looks at the time zone file on every call; its text changes once a minute.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now >= clockUntil_ || now < clockUntil_ - 60000) { // a new minute, or the clock was set back
        clockText_ = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        clockUntil_ = (now / 60000 + 1) * 60000;
    }
    SBar->SetText(2, clockText_);
}

void frmMain::Form_MouseMove()
{
    SBar->SetText(3, QString());
    ShowClock();
}

void frmMain::picModeSel_Click(int Index)
{
    Tool = static_cast<std::int16_t>(Index);
    picMode->SetPicture(picModeSel[Index]->Picture());
    SBar->SetText(1, picModeSel[Index]->toolTip());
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
    // A change still waiting for its step is not folded into the stroke.
    if (recordQueued_)
        RecordChange();
    strokeUnderWay_ = true;
    pointer_->MouseDown(Event(Button, Shift, X, Y));
}

void frmMain::grid_MouseMove(int Button, int Shift, double X, double Y)
{
    ShowClock();
    if (grid->cursor().shape() != Qt::CrossCursor)
        grid->setCursor(Qt::CrossCursor);
    pointer_->Track(X, Y);
    SBar->SetText(3, CellText(Pointer.CellX, Pointer.CellY));
    pointer_->MouseMove(Event(Button, Shift, X, Y));
}

void frmMain::grid_MouseUp(int Button, int Shift, double X, double Y)
{
    pointer_->MouseUp(Event(Button, Shift, X, Y));
    strokeUnderWay_ = false;
    // The stroke's event is over: its step is made now, not queued.
    if (std::exchange(strokeChanged_, false))
        history_->Record();
}

void frmMain::cmdGrid_Click()
{
    const bool on = view_->ToggleLines(LinesOn());
    cmdGrid->setText(QString::fromUtf8(on ? GridView::LinesOnCaption : GridView::LinesOffCaption));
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
    CopyRegion(*clipControls_);
    PublishClip();
}

void frmMain::cmdCut_Click()
{
    CutRegion(*clipControls_, LinesOn());
    PublishClip();
}

void frmMain::CopyKey()
{
    if (cmdCopy->isEnabled() && !strokeUnderWay_)
        cmdCopy_Click();
}

void frmMain::CutKey()
{
    if (cmdCut->isEnabled() && !strokeUnderWay_)
        cmdCut_Click();
}

// Other programs get the clip at its real size, as PNG and as BMP.
void frmMain::PublishClip() const
{
    const QImage image = ClipToImage(picCap->Drawing(), Clip.Width(), Clip.Height());
    if (image.isNull())
        return;
    auto* data = new QMimeData;
    for (const char* type : {"png", "bmp"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, type))
            data->setData(QStringLiteral("image/") + QLatin1StringView(type), bytes);
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

void frmMain::PasteFromClipboard()
{
    if (strokeUnderWay_)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    const QSize size = ImageToClip(ClipboardPicture(*data), picCap->Drawing());
    if (size.isEmpty())
        return;
    Clip = ClipState{0, 0, static_cast<std::int16_t>(size.width() - 1), static_cast<std::int16_t>(size.height() - 1)};
    cmdPaste->setEnabled(true);
    cmdPaste_Click();
}

void frmMain::Export()
{
    if (!strokeUnderWay_)
        exporter_->Run(Ikon->Drawing().Image(), LeftColor->BackColor(), RightColor->BackColor());
}

void frmMain::cmdPaste_Click()
{
    picMode->SetPicture(pastePicture_);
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
    cd.Filter = QStringLiteral("Icon Files (*.ico)|*.ico");
    if (!cd.ShowOpen())
        return;
    const QString chosen = cd.FileName;
    cd.FileName = previous;
    OpenFile(chosen);
}

void frmMain::OpenFile(const QString& path)
{
    QString error;
    // Read first: a file that cannot be read changes neither the image nor the caption.
    if (!OpenPicture(path, Ikon->Drawing(), &error)) {
        cd.ShowError(windowTitle(), QStringLiteral("No se pudo abrir el archivo «%1»: %2.").arg(path, error));
        return;
    }
    cd.FileName = path;
    setWindowTitle(QStringLiteral("Tesela - ") + path);
    RefreshGrid();
}

void frmMain::mnuFileSave_Click()
{
    const QString remembered = cd.FileName;
    cd.Filter = QStringLiteral("Icon Files (*.ico)|*.ico");
    cd.Flags = CommonDialog::OverwritePrompt;
    if (!cd.ShowSave())
        return;
    Surface& image = Ikon->Drawing();
    image.SetPicture(image.Image());
    QString error;
    // Written first, so that a failed save leaves the caption as it was.
    if (!SavePicture(image, cd.FileName, &error)) {
        cd.ShowError(windowTitle(), QStringLiteral("No se pudo grabar el archivo «%1»: %2.").arg(cd.FileName, error));
        cd.FileName = remembered;
        return;
    }
    if (cd.FileName != remembered)
        setWindowTitle(QStringLiteral("Tesela - ") + cd.FileName);
}

void frmMain::mnuFileExit_Click() { close(); }
