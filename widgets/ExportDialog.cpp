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
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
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

ExportPreview::ExportPreview(QWidget* parent)
    : QWidget(parent)
{ }

void ExportPreview::SetImages(std::vector<QImage> images)
{
    images_ = std::move(images);
    setFixedSize(sizeHint());
    update();
}

int ExportPreview::Left(std::size_t i) const
{
    int left = Margin;
    for (std::size_t j = 0; j < i && j < images_.size(); ++j)
        left += images_[j].width() + Margin;
    return left;
}

int ExportPreview::Band() const
{
    int tallest = 0;
    for (const QImage& image : images_)
        tallest = std::max(tallest, image.height());
    return tallest + 2 * Margin;
}

QSize ExportPreview::sizeHint() const { return {Left(images_.size()), 2 * Band()}; }

QImage ExportPreview::Rendered() const
{
    QImage picture(sizeHint(), QImage::Format_RGB32);
    picture.fill(Light);
    QPainter painter(&picture);
    painter.fillRect(0, Band(), picture.width(), Band(), QColor(Dark));
    for (std::size_t i = 0; i < images_.size(); ++i) {
        painter.drawImage(Left(i), Margin, images_[i]);
        painter.drawImage(Left(i), Band() + Margin, images_[i]);
    }
    return picture;
}

void ExportPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Rendered());
}

ExportDialog::ExportDialog(const QImage& icon, Paint left, Paint right, const ExportSettings& settings, QWidget* parent,
                           int pictureSide)
    : QDialog(parent)
    , icon_(icon)
    , left_(left)
    , right_(right)
    , picture_(pictureSide > 0 && pictureSide < icon.width() ? pictureSide : 0)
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
    Format->setCurrentIndex(settings.format == ExportChoice::Format::Png ? 0 : 1);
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

    Preview = new ExportPreview;
    Preview->setAccessibleName(QStringLiteral("Vista previa de la exportación"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(Preview);
    scroll->setAlignment(Qt::AlignCenter);
    // Room for the largest icon set; a large PNG scrolls.
    scroll->setMinimumSize(620, 2 * (256 + 2 * ExportPreview::Margin) + 4);
    scroll->setMaximumHeight(2 * (512 + 2 * ExportPreview::Margin) + 4);

    QDialogButtonBox* buttons = AcceptAndCancel(this, QStringLiteral("&Exportar…"), &ExportButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Vista previa, en su tamaño real:")));
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);

    connect(Format, &QComboBox::currentIndexChanged, this, &ExportDialog::Update);
    connect(Scale, &QSpinBox::valueChanged, this, &ExportDialog::Update);
    for (QCheckBox* box : Sides)
        connect(box, &QCheckBox::toggled, this, &ExportDialog::Update);
    connect(Transparent, &QComboBox::currentIndexChanged, this, &ExportDialog::Update);
    Update();
}

ExportSettings ExportDialog::Settings() const
{
    ExportSettings settings;
    settings.format = Format->currentIndex() == 0 ? ExportChoice::Format::Png : ExportChoice::Format::Ico;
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
    const bool png = settings.format == ExportChoice::Format::Png;
    scaleRow_->setEnabled(png);
    sidesRow_->setEnabled(!png);
    ScaledSize->setText(QStringLiteral("%1 × %1 píxeles").arg(icon_.width() * settings.scale));
    const bool something = png || !settings.sides.empty();
    ExportButton->setEnabled(something);
    ExportChoice choice = ChoiceOf(settings, left_, right_);
    choice.picture = picture_;
    Preview->SetImages(something ? ExportImages(icon_, choice) : std::vector<QImage>{});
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

QString IconExporter::Run(const QImage& icon, Paint left, Paint right, const ExportContext& context)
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
    ExportDialog dialog(icon, left, right, settings_, &owner_, picture);
    if (!prompts_->Choose(dialog))
        return {};
    settings_ = dialog.Settings();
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
    return path;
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
