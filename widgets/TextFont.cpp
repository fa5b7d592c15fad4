#include "TextFont.h"

#include "Surface.h"

std::optional<TextBoxLook> ChooseTextFont(CommonDialog& cd, const QFont& boxFont, Surface& ikon)
{
    cd.Flags = CommonDialog::ScreenFonts | CommonDialog::PrinterFonts | CommonDialog::Effects;
    cd.FontName = QString::fromLatin1(ProposedFontName);
    if (!cd.ShowFont())
        return std::nullopt;

    TextBoxLook look{cd.FontName, boxFont, QColor(ToQRgb(cd.Color))};
    look.Font.setFamily(cd.FontName);
    look.Font.setItalic(cd.FontItalic);
    look.Font.setBold(cd.FontBold);

    QFont imageFont = ikon.Font;
    imageFont.setFamily(cd.FontName);
    imageFont.setPointSizeF(cd.FontSize);
    imageFont.setItalic(cd.FontItalic);
    imageFont.setBold(cd.FontBold);
    ikon.Font = imageFont;
    return look;
}
