#include "ExportDialog.h"

#include "DialogParts.h"
#include "Transparency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A row of the form under a label whose access key goes to buddy.
void AddRow(QFormLayout* form, const char* label, QWidget* buddy, QWidget* field)
{
    auto* caption = new QLabel(QString::fromUtf8(label));
    caption->setBuddy(buddy);
    form->addRow(caption, field);
}

// A row of controls side by side, flush with the form.
QHBoxLayout* Flush(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A paint that is not opaque shows laid over the checker.
QIcon Swatch(Paint c)
{
    QImage swatch(12, 12, QImage::Format_RGB32);
    for (int y = 0; y < swatch.height(); ++y)
        for (int x = 0; x < swatch.width(); ++x)
            swatch.setPixel(x, y, c.IsOpaque() ? ToQRgb(c) : Over(c.Straight(), CheckerAt(x, y, 3)));
    return QIcon(QPixmap::fromImage(swatch));
}

} // namespace

ExportChoice ChoiceOf(const ExportSettings& settings, Paint left, Paint right)
{
    ExportChoice choice;
    choice.format = settings.format;
    choice.scale = settings.scale;
    choice.sides = settings.sides;
    // A button with the transparent paint has no colour to take out: what
    // it painted is transparent already.
    const Paint keyed = settings.transparent == ExportSettings::Transparent::LeftColour ? left : right;
    if (settings.transparent != ExportSettings::Transparent::None && !keyed.IsTransparent())
        choice.transparent = ToQRgb(keyed);
    return choice;
}

std::vector<QImage> SetSourcesOf(const QImage& icon, const ExportContext& context, std::optional<QRgb> transparent)
{
    const int picture = context.pictureSide > 0 && context.pictureSide < icon.width() ? context.pictureSide : 0;
    std::vector<QImage> sources = {WithTransparency(picture ? icon.copy(0, 0, picture, picture) : icon, transparent)};
    for (const QImage& entry : context.otherEntries)
        if (entry.width() == entry.height() && entry.width() != sources[0].width())
            sources.push_back(WithTransparency(entry, transparent));
    std::sort(sources.begin(), sources.end(), [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    return sources;
}

QString SetCaption(const SetSize& size)
{
    const QString made = [&size] {
        const int from = size.source.from;
        switch (size.source.way) {
        case SizeSource::Way::Same: return QStringLiteral("la de %1, tal cual").arg(from);
        case SizeSource::Way::Reduced: return QStringLiteral("de la de %1, reducida").arg(from);
        case SizeSource::Way::Enlarged: return QStringLiteral("de la de %1, ×%2").arg(from).arg(size.size / from);
        case SizeSource::Way::EnlargedAndReduced:
            return QStringLiteral("de la de %1, ×%2 y reducida").arg(from).arg(size.source.via / from);
        }
        return QString();
    }();
    return QStringLiteral("%1 × %1\n%2").arg(size.size).arg(made);
}

ExportPreview::ExportPreview(QWidget* parent)
    : QWidget(parent)
{ }

void ExportPreview::SetImages(std::vector<QImage> images, std::vector<QString> captions)
{
    images_ = std::move(images);
    captions_ = std::move(captions);
    captions_.resize(captions_.empty() ? 0 : images_.size());
    setFixedSize(sizeHint());
    update();
}

int ExportPreview::ColumnWidth(std::size_t i) const
{
    int width = images_[i].width();
    if (i < captions_.size())
        for (const QString& line : captions_[i].split(u'\n'))
            width = std::max(width, fontMetrics().horizontalAdvance(line));
    return width;
}

int ExportPreview::CaptionHeight() const
{
    int lines = 0;
    for (const QString& caption : captions_)
        lines = std::max(lines, int(caption.count(u'\n')) + 1);
    return captions_.empty() ? 0 : lines * fontMetrics().lineSpacing() + Margin;
}

int ExportPreview::Left(std::size_t i) const
{
    int left = Margin;
    for (std::size_t j = 0; j < i && j < images_.size(); ++j)
        left += ColumnWidth(j) + Margin;
    return left;
}

int ExportPreview::Band() const
{
    int tallest = 0;
    for (const QImage& image : images_)
        tallest = std::max(tallest, image.height());
    return tallest + 2 * Margin + CaptionHeight();
}

QSize ExportPreview::sizeHint() const { return {Left(images_.size()), 2 * Band()}; }

QImage ExportPreview::Rendered() const
{
    QImage picture(sizeHint(), QImage::Format_RGB32);
    picture.fill(Light);
    QPainter painter(&picture);
    painter.fillRect(0, Band(), picture.width(), Band(), QColor(Dark));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    for (std::size_t i = 0; i < images_.size(); ++i) {
        painter.drawImage(Left(i), Margin, images_[i]);
        painter.drawImage(Left(i), Band() + Margin, images_[i]);
        // Each caption right under its image on the light ground.
        if (i < captions_.size())
            painter.drawText(QRect(Left(i), 2 * Margin + images_[i].height(), ColumnWidth(i), CaptionHeight()),
                             Qt::AlignLeft | Qt::AlignTop, captions_[i]);
    }
    return picture;
}

void ExportPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Rendered());
}

ExportDialog::ExportDialog(const QImage& icon, Paint left, Paint right, const ExportSettings& settings, QWidget* parent,
                           int pictureSide, const ExportContext& context)
    : QDialog(parent)
    , icon_(icon)
    , left_(left)
    , right_(right)
    , picture_(pictureSide > 0 && pictureSide < icon.width() ? pictureSide : 0)
    , context_(context)
    , offered_(IconSides.begin(), IconSides.end())
{
    for (const int own : {icon.width(), picture_})
        if (own > 0 && std::find(offered_.begin(), offered_.end(), own) == offered_.end())
            offered_.insert(std::upper_bound(offered_.begin(), offered_.end(), own), own);
    setWindowTitle(QStringLiteral("Exportar"));
    auto* form = new QFormLayout;

    Format = new QComboBox;
    Format->addItem(QStringLiteral("PNG"));
    Format->addItem(QStringLiteral("Icono de Windows (ICO)"));
    Format->addItem(QStringLiteral("Conjunto de iconos (carpeta)"));
    Format->setCurrentIndex(int(settings.format));
    Format->setAccessibleName(QStringLiteral("Formato de la exportación"));
    AddRow(form, "&Formato:", Format, Format);

    scaleRow_ = new QWidget;
    QHBoxLayout* scaleLayout = Flush(scaleRow_);
    Scale = new QSpinBox;
    Scale->setRange(1, MaxPngScale);
    Scale->setValue(settings.scale);
    Scale->setPrefix(QStringLiteral("× "));
    ScaledSize = new QLabel;
    scaleLayout->addWidget(Scale);
    scaleLayout->addWidget(ScaledSize, 1);
    AddRow(form, "E&scala:", Scale, scaleRow_);

    sidesRow_ = new QWidget;
    QHBoxLayout* sidesLayout = Flush(sidesRow_);
    for (const int side : offered_) {
        auto* box = new QCheckBox(QStringLiteral("%1").arg(side));
        box->setToolTip(QStringLiteral("%1 × %1 píxeles").arg(side));
        box->setAccessibleName(QStringLiteral("%1 × %1 píxeles").arg(side));
        box->setChecked(std::find(settings.sides.begin(), settings.sides.end(), side) != settings.sides.end());
        sidesLayout->addWidget(box);
        Sides.push_back(box);
    }
    AddRow(form, "&Tamaños:", Sides[0], sidesRow_);

    Transparent = new QComboBox;
    Transparent->addItem(QStringLiteral("Ninguno"));
    Transparent->addItem(Swatch(left), QStringLiteral("Color del botón izquierdo"));
    Transparent->addItem(Swatch(right), QStringLiteral("Color del botón derecho"));
    Transparent->setCurrentIndex(int(settings.transparent));
    AddRow(form, "Color tra&nsparente:", Transparent, Transparent);

    folderRow_ = new QWidget;
    QHBoxLayout* folderLayout = Flush(folderRow_);
    Folder = new QLineEdit(context.setFolder);
    Folder->setAccessibleName(QStringLiteral("Carpeta del conjunto de iconos"));
    Browse = new QPushButton(QStringLiteral("E&xaminar…"));
    // Enter exports, wherever the focus is but on this button.
    Browse->setAutoDefault(false);
    Browse->setAccessibleName(QStringLiteral("Elegir la carpeta del conjunto de iconos"));
    folderLayout->addWidget(Folder, 1);
    folderLayout->addWidget(Browse);
    AddRow(form, "&Carpeta:", Folder, folderRow_);
    Name = new QLineEdit(context.setName.isEmpty() ? QStringLiteral("icono") : context.setName);
    Name->setAccessibleName(QStringLiteral("Nombre de los archivos del conjunto"));
    AddRow(form, "Nom&bre:", Name, Name);
    chooseFolder = [](QWidget* owner, const QString& proposed) {
        return QFileDialog::getExistingDirectory(owner, QStringLiteral("Carpeta del conjunto de iconos"), proposed);
    };
    connect(Browse, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseFolder(this, Folder->text());
        if (!chosen.isEmpty())
            Folder->setText(chosen);
    });

    Preview = new ExportPreview;
    Preview->setAccessibleName(QStringLiteral("Vista previa de la exportación"));
    PreviewArea = new QScrollArea;
    PreviewArea->setWidget(Preview);
    PreviewArea->setAlignment(Qt::AlignCenter);
    PreviewArea->setAccessibleName(QStringLiteral("Vista previa de la exportación"));

    QDialogButtonBox* buttons = AcceptAndCancel(this, QStringLiteral("&Exportar…"), &ExportButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* previewCaption = new QLabel(QStringLiteral("Vista previa, en su tamaño real:"));
    layout->addWidget(previewCaption);
    layout->addWidget(PreviewArea, 1);
    layout->addWidget(buttons);
    // What the rest of the dialog takes beside the preview's area.
    rest_ = [layout, form, previewCaption, buttons] {
        const QMargins m = layout->contentsMargins();
        const int height = form->sizeHint().height() + previewCaption->sizeHint().height() + buttons->sizeHint().height()
            + 3 * layout->spacing() + m.top() + m.bottom();
        return QSize(std::max({form->sizeHint().width(), buttons->sizeHint().width()}) + m.left() + m.right(), height);
    };

    connect(Format, &QComboBox::currentIndexChanged, this, &ExportDialog::Update);
    connect(Scale, &QSpinBox::valueChanged, this, &ExportDialog::Update);
    for (QCheckBox* box : Sides)
        connect(box, &QCheckBox::toggled, this, &ExportDialog::Update);
    connect(Transparent, &QComboBox::currentIndexChanged, this, &ExportDialog::Update);
    // A folder or a name typed changes what may be exported, not what is.
    connect(Folder, &QLineEdit::textChanged, this, &ExportDialog::UpdateButton);
    connect(Name, &QLineEdit::textChanged, this, &ExportDialog::UpdateButton);
    Update();
}

QRect ExportDialog::WorkArea() const
{
    const QScreen* screen
        = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // The window manager's frame around the dialog: as it is once shown, else as an editor's commonly is.
    const QMargins frame = isVisible() && frameGeometry() != geometry()
        ? QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom())
        : QMargins(8, 32, 8, 8);
    return work.marginsRemoved(frame);
}

void ExportDialog::Fit()
{
    const QRect work = WorkArea();
    const int frame = 2 * PreviewArea->frameWidth(), bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize rest = rest_();
    const QSize room(work.width() - 2 * layout()->contentsMargins().left(), work.height() - rest.height());
    const QSize wanted = Preview->sizeHint() + QSize(frame, frame);
    // A scroll bar takes room from the other side.
    QSize shown = wanted.boundedTo(room);
    if (wanted.width() > room.width())
        shown.rheight() = std::min(room.height(), shown.height() + bar);
    if (wanted.height() > room.height())
        shown.rwidth() = std::min(room.width(), shown.width() + bar);
    PreviewArea->setMinimumSize(shown.expandedTo(QSize(120, 60)));
    // What does not fit scrolls from the smallest size, at the top-left.
    PreviewArea->horizontalScrollBar()->setValue(0);
    PreviewArea->verticalScrollBar()->setValue(0);
    setMaximumSize(work.size());
    adjustSize();
    KeepOnScreen();
}

void ExportDialog::KeepOnScreen()
{
    if (!isVisible())
        return;
    const QRect work = WorkArea();
    QRect at = geometry();
    at.moveRight(std::min(at.right(), work.right()));
    at.moveBottom(std::min(at.bottom(), work.bottom()));
    at.moveLeft(std::max(at.left(), work.left()));
    at.moveTop(std::max(at.top(), work.top()));
    if (at.topLeft() != geometry().topLeft())
        move(pos() + (at.topLeft() - geometry().topLeft()));
}

void ExportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    KeepOnScreen();
}

ExportSettings ExportDialog::Settings() const
{
    ExportSettings settings;
    settings.format = static_cast<ExportChoice::Format>(std::clamp(Format->currentIndex(), 0, 2));
    settings.scale = Scale->value();
    settings.sides.clear();
    for (std::size_t i = 0; i < offered_.size(); ++i)
        if (Sides[i]->isChecked())
            settings.sides.push_back(offered_[i]);
    settings.transparent = static_cast<ExportSettings::Transparent>(std::max(0, Transparent->currentIndex()));
    return settings;
}

void ExportDialog::Update()
{
    const ExportSettings settings = Settings();
    const bool png = settings.format == ExportChoice::Format::Png, set = settings.format == ExportChoice::Format::Set;
    scaleRow_->setEnabled(png);
    sidesRow_->setEnabled(settings.format == ExportChoice::Format::Ico);
    folderRow_->setEnabled(set);
    Name->setEnabled(set);
    ScaledSize->setText(QStringLiteral("%1 × %1 píxeles").arg(icon_.width() * settings.scale));
    ExportChoice choice = ChoiceOf(settings, left_, right_);
    choice.picture = picture_;
    if (set) {
        ExportContext context = context_;
        context.pictureSide = picture_;
        std::vector<QImage> images;
        std::vector<QString> captions;
        for (SetSize& size : SetSizes(SetSourcesOf(icon_, context, choice.transparent))) {
            captions.push_back(SetCaption(size));
            images.push_back(std::move(size.image));
        }
        Preview->SetImages(std::move(images), std::move(captions));
    } else {
        const bool something = png || !settings.sides.empty();
        Preview->SetImages(something ? ExportImages(icon_, choice) : std::vector<QImage>{});
    }
    UpdateButton();
    Fit();
}

void ExportDialog::UpdateButton()
{
    const ExportSettings settings = Settings();
    switch (settings.format) {
    case ExportChoice::Format::Png: ExportButton->setEnabled(true); break;
    case ExportChoice::Format::Ico: ExportButton->setEnabled(!settings.sides.empty()); break;
    case ExportChoice::Format::Set:
        ExportButton->setEnabled(!Folder->text().trimmed().isEmpty() && SetNameIsPlain(Name->text().trimmed()));
        break;
    }
}

QCheckBox* ExportDialog::SideBox(int side) const
{
    const auto at = std::find(offered_.begin(), offered_.end(), side);
    return at == offered_.end() ? nullptr : Sides[std::size_t(at - offered_.begin())];
}

bool QtExportPrompts::Choose(ExportDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

ExportFileDialog::ExportFileDialog(QWidget* owner, const QString& proposed, ExportChoice::Format format)
    : SaveFileDialog(owner, QStringLiteral("Exportar como"),
                     format == ExportChoice::Format::Png ? QStringLiteral("Imagen PNG (*.png)")
                                                         : QStringLiteral("Icono de Windows (*.ico)"),
                     proposed, [format](const QString& chosen) { return ExportFileName(chosen, format); })
{
    setDefaultSuffix(ExtensionOf(format));
    // An icon already there gets a question of three answers, asked next.
    setOption(QFileDialog::DontConfirmOverwrite, format == ExportChoice::Format::Ico);
}

QString ReplaceQuestion(const QString& path, const FileResult& keepable, bool changed)
{
    QString text = QStringLiteral("El archivo «%1» ya existe.").arg(QFileInfo(path).fileName());
    if (changed)
        text += QStringLiteral(" Ha cambiado en el disco desde que se abrió.");
    if (keepable.ok())
        return text
            + QStringLiteral(" Se pueden conservar sus demás imágenes y reemplazar solo las de los tamaños que se exportan,"
                             " o reemplazar todo el archivo.");
    return text
        + QStringLiteral(" No se pueden conservar sus imágenes (%1): solo se puede reemplazar todo el archivo.")
              .arg(keepable.message());
}

ExportPrompts::Replace QtExportPrompts::ChooseReplace(QWidget* owner, const QString& path, const FileResult& keepable,
                                                      bool changed, Replace proposed)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Exportar"), ReplaceQuestion(path, keepable, changed),
                    QMessageBox::NoButton, owner);
    QPushButton* keep = keepable.ok() ? box.addButton(QString::fromUtf8(KeepOthersAnswer), QMessageBox::AcceptRole) : nullptr;
    QPushButton* whole = box.addButton(QString::fromUtf8(ReplaceWholeAnswer), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8(CancelAnswer), QMessageBox::RejectRole);
    box.setDefaultButton(proposed == Replace::KeepOthers && keep ? keep : proposed == Replace::Whole ? whole : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (keep && box.clickedButton() == keep)
        return Replace::KeepOthers;
    return box.clickedButton() == whole ? Replace::Whole : Replace::Cancel;
}

QString QtExportPrompts::ChooseFile(QWidget* owner, const QString& proposed, ExportChoice::Format format)
{
    ExportFileDialog dialog(owner, proposed, format);
    return SaveFileDialog::Choose(dialog);
}

IconExporter::IconExporter(QWidget& owner, CommonDialog& cd)
    : owner_(owner)
    , cd_(cd)
    , prompts_(std::make_unique<QtExportPrompts>())
{ }

QString ExportFileName(const QString& chosen, ExportChoice::Format format)
{
    if (chosen.isEmpty() || FormatOfName(chosen) == format)
        return chosen;
    return chosen + (chosen.endsWith(u'.') ? QString() : QStringLiteral(".")) + ExtensionOf(format);
}

QString IconExporter::Proposed(ExportChoice::Format format, const ExportContext& context) const
{
    // An icon the drawing came from is where its entry goes back.
    if (format == ExportChoice::Format::Ico && !context.iconPath.isEmpty())
        return context.iconPath;
    const QString extension = ExtensionOf(format);
    const auto named = [&extension](const QString& path, const QString& tail = {}) {
        const QFileInfo info(path);
        return QDir(info.path()).filePath(info.completeBaseName() + tail + u'.' + extension);
    };
    if (lastFile_.isEmpty() && cd_.FileName.isEmpty())
        return QStringLiteral("icono.") + extension;
    const QString beside = named(lastFile_.isEmpty() ? cd_.FileName : lastFile_);
    // Never the editor's own file, which is a bitmap whatever its name.
    return beside.compare(cd_.FileName, Qt::CaseInsensitive) == 0 ? named(cd_.FileName, QStringLiteral("-exportado")) : beside;
}

FileResult IconExporter::WriteSetOf(const QImage& icon, const ExportChoice& choice, const ExportContext& context,
                                    const QString& folder, const QString& name) const
{
    const std::vector<SetFile> files = SetFiles(SetSizes(SetSourcesOf(icon, context, choice.transparent)), name);
    if (files.empty())
        return FileFault::CannotPrepare;
    return WriteSet(folder, files, context.sourcePath);
}

std::optional<ExportWritten> IconExporter::Run(const QImage& icon, Paint left, Paint right, const ExportContext& context)
{
    // A drawing that goes back into the icon it came from starts with its
    // own size alone, so that Enter never writes over the icon's other
    // sizes; any other starts with the last choice, less the sides the
    // dialog no longer offers.
    const int side = icon.width(), picture = context.pictureSide > 0 && context.pictureSide < side ? context.pictureSide : 0;
    if (!context.iconPath.isEmpty() && context.ownSide > 0)
        settings_.sides = {context.ownSide};
    settings_.sides.erase(std::remove_if(settings_.sides.begin(), settings_.sides.end(),
                                         [side, picture](int s) { return !WritableSide(s, side) && s != picture; }),
                          settings_.sides.end());
    if (settings_.sides.empty())
        settings_.sides = DefaultIconSides;
    ExportContext set = context;
    set.pictureSide = picture;
    // A folder of its own beside the file the drawing came from, or the last one written.
    if (!lastFolder_.isEmpty())
        set.setFolder = lastFolder_;
    else if (set.setFolder.isEmpty()) {
        const QString beside = !context.iconPath.isEmpty() ? context.iconPath : cd_.FileName;
        const QString name = set.setName.isEmpty() ? QStringLiteral("icono") : set.setName;
        set.setFolder
            = QDir(beside.isEmpty() ? QDir::currentPath() : QFileInfo(beside).path()).filePath(name + QStringLiteral("-iconos"));
    }
    ExportDialog dialog(icon, left, right, settings_, &owner_, picture, set);
    if (!prompts_->Choose(dialog))
        return {};
    settings_ = dialog.Settings();
    if (settings_.format == ExportChoice::Format::Set) {
        const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(dialog.Folder->text().trimmed()));
        const QString name = dialog.Name->text().trimmed();
        if (const FileResult written = WriteSetOf(icon, ChoiceOf(settings_, left, right), set, folder, name); !written.ok()) {
            cd_.ShowError(
                owner_.windowTitle(),
                QStringLiteral("No se pudo exportar el conjunto de iconos en «%1»: %2.").arg(folder, written.message()));
            return {};
        }
        lastFolder_ = folder;
        return ExportWritten{QDir(folder).filePath(name + QStringLiteral(".ico")), SetIconSides()};
    }
    const QString path
        = ExportFileName(prompts_->ChooseFile(&owner_, Proposed(settings_.format, context), settings_.format), settings_.format);
    if (path.isEmpty())
        return {};
    ExportChoice choice = ChoiceOf(settings_, left, right);
    choice.picture = picture;
    const std::optional<FileResult> written = Write(icon, choice, path, context);
    if (!written)
        return {}; // cancelled at the replace question
    if (!written->ok()) {
        cd_.ShowError(owner_.windowTitle(),
                      QStringLiteral("No se pudo exportar el archivo «%1»: %2.").arg(path, written->message()));
        return {};
    }
    // Only a file written is proposed again: a failing name would fail again.
    lastFile_ = path;
    return ExportWritten{path, choice.format == ExportChoice::Format::Ico ? choice.sides : std::vector<int>{}};
}

std::optional<FileResult> IconExporter::Write(const QImage& icon, const ExportChoice& choice, const QString& path,
                                              const ExportContext& context)
{
    if (choice.format != ExportChoice::Format::Ico || !QFileInfo::exists(path))
        return ExportIcon(icon, choice, path);
    const FileResult keepable = CanKeepOthers(path);
    const bool theIcon = !context.iconPath.isEmpty() && QFileInfo(path) == QFileInfo(context.iconPath);
    using Replace = ExportPrompts::Replace;
    // Keeping the rest is the default for the icon the drawing came from;
    // any other file is replaced only when asked, as the save dialog did.
    const Replace proposed = theIcon && keepable.ok() ? Replace::KeepOthers : Replace::Cancel;
    switch (prompts_->ChooseReplace(&owner_, path, keepable, theIcon && context.iconChanged, proposed)) {
    case Replace::KeepOthers: return keepable.ok() ? ExportIconKeepingOthers(icon, choice, path) : keepable;
    case Replace::Whole: return ExportIcon(icon, choice, path);
    case Replace::Cancel: break;
    }
    return std::nullopt;
}

QMenu* AddExportMenu(QWidget* target, std::function<void()> action)
{
    auto* menu = new QMenu(target);
    QObject::connect(menu->addAction(QStringLiteral("Exportar…")), &QAction::triggered, target, std::move(action));
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(target, &QWidget::customContextMenuRequested, menu,
                     [menu, target](const QPoint& at) { menu->popup(target->mapToGlobal(at)); });
    return menu;
}
