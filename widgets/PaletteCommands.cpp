#include "PaletteCommands.h"

#include "PaletteFile.h"
#include "PictureBox.h"
#include "SaveFileDialog.h"

#include <QFileDialog>

namespace {

constexpr const char* LoadFilter = "Paletas (*.gpl *.hex *.pal *.txt *.act *.png *.gif *.bmp);;Todos los archivos (*)";
constexpr const char* SaveFilter = "Paletas (*.gpl *.hex *.pal *.txt);;Todos los archivos (*)";

} // namespace

QString QtPalettePrompts::ChooseToLoad(QWidget* owner, const QString& proposed)
{
    QFileDialog dialog(owner, QStringLiteral("Cargar paleta"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromUtf8(LoadFilter));
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

PaletteFileDialog::PaletteFileDialog(QWidget* owner, const QString& proposed)
    : SaveFileDialog(owner, QStringLiteral("Guardar paleta"), QString::fromUtf8(SaveFilter), proposed, PaletteFileName)
{ }

QString QtPalettePrompts::ChooseToSave(QWidget* owner, const QString& proposed)
{
    PaletteFileDialog dialog(owner, proposed);
    return SaveFileDialog::Choose(dialog);
}

PaletteCommands::PaletteCommands(QWidget& owner, CommonDialog& cd, std::span<PictureBox* const> swatches)
    : owner_(owner)
    , cd_(cd)
    , swatches_(swatches)
    , prompts_(std::make_unique<QtPalettePrompts>())
{ }

void PaletteCommands::Load()
{
    const QString path = prompts_->ChooseToLoad(&owner_, lastFile_);
    if (path.isEmpty())
        return;
    PaletteColours palette;
    if (const FileResult read = ReadPaletteFile(path, qsizetype(swatches_.size()), &palette); !read.ok()) {
        cd_.ShowError(owner_.windowTitle(), QStringLiteral("No se pudo cargar la paleta «%1»: %2.").arg(path, read.message()));
        return;
    }
    // The swatches past the palette's end keep their colours.
    for (std::size_t i = 0; i < palette.colours.size() && i < swatches_.size(); ++i)
        swatches_[i]->SetBackColor(Paint::OfPixel(palette.colours[i]));
    lastFile_ = path;
    const qint64 left = palette.total - qint64(swatches_.size());
    if (left > 0)
        cd_.ShowError(owner_.windowTitle(),
                      QStringLiteral("La paleta «%1» tiene %2 colores: los %3 primeros llenan las muestras y se dejan fuera %4.")
                          .arg(path)
                          .arg(palette.total)
                          .arg(swatches_.size())
                          .arg(left));
}

void PaletteCommands::Save()
{
    const QString proposed = lastFile_.isEmpty() ? QStringLiteral("paleta.gpl") : lastFile_;
    const QString chosen = prompts_->ChooseToSave(&owner_, proposed);
    if (chosen.isEmpty())
        return;
    const QString path = PaletteFileName(chosen);
    std::vector<QRgb> colours;
    for (const PictureBox* swatch : swatches_)
        colours.push_back(swatch->BackColor().IsOpaque() ? ToQRgb(swatch->BackColor()) : swatch->BackColor().Straight());
    if (const FileResult saved = SavePaletteFile(colours, path); !saved.ok()) {
        cd_.ShowError(owner_.windowTitle(), QStringLiteral("No se pudo grabar la paleta «%1»: %2.").arg(path, saved.message()));
        return;
    }
    lastFile_ = path;
}
