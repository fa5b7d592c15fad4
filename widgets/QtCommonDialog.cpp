#include "QtCommonDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPixmap>

QString QtNameFilters(const QString& filter)
{
    // Pairs of description and pattern; the description already names the pattern.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        names << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return names.join(QStringLiteral(";;"));
}

bool QtCommonDialog::ShowColor()
{
    QColorDialog dialog(QColor(ToQRgb(Color)), owner_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Color = FromQRgb(dialog.selectedColor().rgb());
    return true;
}

bool QtCommonDialog::ShowFile(bool save)
{
    QFileDialog dialog(owner_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && (Flags & OverwritePrompt)));
    if (!Filter.isEmpty())
        dialog.setNameFilter(QtNameFilters(Filter));
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

bool QtCommonDialog::ShowOpen() { return ShowFile(false); }
bool QtCommonDialog::ShowSave() { return ShowFile(true); }

bool QtCommonDialog::ShowFont()
{
    QFont proposed(FontName);
    proposed.setPointSizeF(FontSize > 0 ? FontSize : 8);
    proposed.setBold(FontBold);
    proposed.setItalic(FontItalic);
    proposed.setUnderline(FontUnderline);
    proposed.setStrikeOut(FontStrikethru);
    // A face the machine lacks is proposed as the one that stands in for it,
    // in the style that really matches, so the dialog's lists show the choice.
    const QFontInfo resolved(proposed);
    if (!QFontDatabase::hasFamily(FontName))
        proposed.setFamily(resolved.family());
    proposed.setStyleName(resolved.styleName());

    QFontDialog dialog(proposed, owner_);
    dialog.setOption(QFontDialog::DontUseNativeDialog);

    // Qt's font dialog has effects but no text colour: one is added beside them.
    QComboBox* colours = nullptr;
    if (Flags & Effects) {
        colours = new QComboBox(&dialog);
        colours->setObjectName(QStringLiteral("colour"));
        static const char* const names[16]
            = {"Negro", "Azul oscuro", "Verde oscuro", "Turquesa oscuro", "Rojo oscuro", "Púrpura", "Verde oliva", "Gris claro",
               "Gris",  "Azul",        "Verde",        "Turquesa",        "Rojo",        "Fucsia",  "Amarillo",    "Blanco"};
        for (int i = 0; i < 16; ++i) {
            QPixmap swatch(12, 12);
            swatch.fill(QColor(ToQRgb(QBColor(i))));
            colours->addItem(QIcon(swatch), QString::fromUtf8(names[i]), QBColor(i));
        }
        const int current = colours->findData(ResolveColour(Color));
        colours->setCurrentIndex(current >= 0 ? current : 0);
        auto* label = new QLabel(QObject::tr("&Color:"), &dialog);
        label->setBuddy(colours);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(colours, 1);
        // Beside underline and strikeout, in the dialog's own group of effects.
        const QCheckBox* effect = dialog.findChild<QCheckBox*>();
        auto* effects = effect ? qobject_cast<QBoxLayout*>(effect->parentWidget()->layout()) : nullptr;
        if (effects)
            effects->addLayout(row);
        else if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    FontName = chosen.family();
    FontSize = chosen.pointSizeF();
    FontBold = chosen.bold();
    FontItalic = chosen.italic();
    FontUnderline = chosen.underline();
    FontStrikethru = chosen.strikeOut();
    if (colours)
        Color = colours->currentData().toInt();
    return true;
}

void QtCommonDialog::ShowError(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, owner_);
    box.exec();
}

void QtCommonDialog::ShowMessage(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner_);
    box.exec();
}
