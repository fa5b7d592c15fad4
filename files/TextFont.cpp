#include "TextFont.h"

#include "Surface.h"

#include <QAbstractButton>
#include <QPalette>

bool ChooseTextFont(CommonDialog& cd, QAbstractButton& cmdFont, QWidget& txtAlpha, Surface& ikon)
{
    cd.Flags = CommonDialog::ScreenFonts | CommonDialog::PrinterFonts | CommonDialog::Effects;
    cd.FontName = QString::fromLatin1(ProposedFontName);
    if (!cd.ShowFont())
        return false;
    cmdFont.setText(cd.FontName);

    QFont boxFont = txtAlpha.font();
    boxFont.setFamily(cd.FontName);
    boxFont.setItalic(cd.FontItalic);
    boxFont.setBold(cd.FontBold);
    txtAlpha.setFont(boxFont);
    QPalette palette = txtAlpha.palette();
    palette.setColor(QPalette::Text, QColor(ToQRgb(cd.Color)));
    txtAlpha.setPalette(palette);

    QFont imageFont = ikon.Font;
    imageFont.setFamily(cd.FontName);
    imageFont.setPointSizeF(cd.FontSize);
    imageFont.setItalic(cd.FontItalic);
    imageFont.setBold(cd.FontBold);
    ikon.Font = imageFont;
    return true;
}
