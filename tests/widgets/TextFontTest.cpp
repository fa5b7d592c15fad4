#include "Tools.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class TextFont : public WindowFixture {
protected:
    // A font dialog answer as a user would give it.
    static ScriptedDialog::Answer Choose(const char* face, double size, bool bold, bool italic, Colour colour,
                                         bool underline = false, bool strikeout = false)
    {
        return [=](CommonDialog& cd) {
            cd.FontName = QString::fromLatin1(face);
            cd.FontSize = size;
            cd.FontBold = bold;
            cd.FontItalic = italic;
            cd.FontUnderline = underline;
            cd.FontStrikethru = strikeout;
            cd.Color = colour;
            return true;
        };
    }
    int PrintedPixels(const QString& text)
    {
        Image().FilledBox(0, 0, 31, 31, White);
        form->picModeSel_Click(ToolText);
        form->txtAlpha->setText(text);
        form->grid_MouseDown(1, 0, 16 * 150, 16 * 150);
        form->grid_MouseUp(1, 0, 16 * 150, 16 * 150);
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                n += Image().Point(x, y) != White;
        return n;
    }
};

} // namespace

TEST_F(TextFont, TheChoiceReachesTheImageAndTheTextBoxEachInPart)
{
    const int boxSize = form->txtAlpha->font().pixelSize();
    const double smallHeight = Image().TextHeight(QStringLiteral("I"));
    const int smallInk = PrintedPixels(QStringLiteral("I"));
    dialog->answers = {Choose("DejaVu Serif", 20, true, true, RGB(255, 0, 0), true, true)};
    form->cmdFont_Click();

    ASSERT_EQ(dialog->calls.size(), 1u);
    EXPECT_EQ(dialog->calls[0].kind, "font");
    EXPECT_EQ(dialog->calls[0].Flags, 259);
    EXPECT_EQ(dialog->calls[0].FontName, QStringLiteral("Ms Sans Serif"));
    EXPECT_EQ(form->cmdFont->text(), QStringLiteral("DejaVu Serif"));

    const QFont box = form->txtAlpha->font();
    EXPECT_EQ(box.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(box.bold());
    EXPECT_TRUE(box.italic());
    EXPECT_FALSE(box.underline());
    EXPECT_FALSE(box.strikeOut());
    EXPECT_EQ(box.pixelSize(), boxSize); // the size stays the box's own
    EXPECT_EQ(form->txtAlpha->palette().color(QPalette::Text), QColor(255, 0, 0));

    const QFont image = Image().Font;
    EXPECT_EQ(image.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(image.pointSizeF(), 20);
    EXPECT_TRUE(image.bold());
    EXPECT_TRUE(image.italic());
    EXPECT_FALSE(image.underline());
    EXPECT_FALSE(image.strikeOut());
    EXPECT_GT(Image().TextHeight(QStringLiteral("I")), 2 * smallHeight);
    EXPECT_GT(PrintedPixels(QStringLiteral("I")), smallInk);
    // The printed text takes the button's colour, not the dialog's.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Colour c = Image().Point(x, y);
            ASSERT_TRUE(c == White || c == ResolveColour(SystemColour(7))) << x << "," << y;
        }
    // The colour stays in the dialog, which the palette's colour dialog shares.
    EXPECT_EQ(dialog->Color, RGB(255, 0, 0));
}

TEST_F(TextFont, ChoosingNeitherStyleClearsBothAndTheDialogProposesTheSameFaceEveryTime)
{
    dialog->answers = {Choose("DejaVu Sans Mono", 9, true, true, Black), Choose("DejaVu Sans", 9, false, false, Black)};
    form->cmdFont_Click();
    form->cmdFont_Click();
    EXPECT_EQ(dialog->calls[1].FontName, QStringLiteral("Ms Sans Serif"));
    EXPECT_EQ(form->cmdFont->text(), QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(form->txtAlpha->font().bold());
    EXPECT_FALSE(form->txtAlpha->font().italic());
    EXPECT_FALSE(Image().Font.bold());
    EXPECT_FALSE(Image().Font.italic());
}

TEST_F(TextFont, ACancelChangesNothing)
{
    const QFont box = form->txtAlpha->font(), image = Image().Font;
    dialog->answers = {ScriptedDialog::Cancel()};
    form->cmdFont_Click();
    EXPECT_EQ(form->cmdFont->text(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form->txtAlpha->font(), box);
    EXPECT_EQ(Image().Font, image);
    EXPECT_EQ(form->txtAlpha->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

TEST_F(TextFont, AFaceThisMachineLacksStillPrints)
{
    dialog->answers = {Choose("Tipo Que No Existe", 12, false, false, Black)};
    form->cmdFont_Click();
    EXPECT_EQ(form->cmdFont->text(), QStringLiteral("Tipo Que No Existe"));
    EXPECT_GT(PrintedPixels(QStringLiteral("A")), 5);
}
