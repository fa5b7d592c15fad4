// Export in the window: the key and the icon's context menu, the dialog's
// choices and preview, the file chosen and written; and the command line's
// reading of the same choices.
#include "CommandLine.h"
#include "ExportDialog.h"
#include "IconFile.h"
#include "WidgetWatch.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers the export's questions from a script, remembering what it was asked.
class ScriptedPrompts : public ExportPrompts {
public:
    std::function<bool(ExportDialog&)> choose = [](ExportDialog&) { return false; };
    std::function<QString()> file = [] { return QString(); };
    int dialogs = 0;
    QStringList proposed;
    std::vector<ExportChoice::Format> formats;

    bool Choose(ExportDialog& dialog) override
    {
        ++dialogs;
        return choose(dialog);
    }
    QString ChooseFile(QWidget*, const QString& offered, ExportChoice::Format format) override
    {
        proposed.push_back(offered);
        formats.push_back(format);
        return file();
    }
    // The replace question: what it was asked, and the answer given (by
    // default the one it proposed, as Enter would).
    struct Asked {
        QString path;
        bool keepable, changed;
        Replace proposed;
    };
    std::vector<Asked> replaces;
    std::function<Replace(Replace proposed)> replace = [](Replace proposed) { return proposed; };
    Replace ChooseReplace(QWidget*, const QString& path, const FileResult& keepable, bool changed, Replace proposed) override
    {
        replaces.push_back({path, keepable.ok(), changed, proposed});
        return replace(proposed);
    }
};

class Export : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        PaintDistinct();
        auto scripted = std::make_unique<ScriptedPrompts>();
        prompts = scripted.get();
        form->Exporter().SetPrompts(std::move(scripted));
    }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Chooses in the dialog, then the file.
    void Script(std::function<void(ExportDialog&)> choices, const QString& path)
    {
        prompts->choose = [choices](ExportDialog& d) {
            choices(d);
            return true;
        };
        prompts->file = [path] { return path; };
    }

    ScriptedPrompts* prompts = nullptr;
    QTemporaryDir dir;
};

TEST_F(Export, TheKeyAndTheIconsContextMenuOpenTheDialog)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->grid, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts->dialogs, 1);
    // From the text box too: the key is none of its own.
    form->txtAlpha->setFocus();
    QTest::keyClick(form->txtAlpha, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(prompts->dialogs, 2);

    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), form->Ikon->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(form->Ikon, &event);
    QMenu* menu = form->Ikon->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Exportar…"));
    menu->actions()[0]->trigger();
    menu->close();
    EXPECT_EQ(prompts->dialogs, 3);
    // The menu bar keeps its one menu of three items.
    EXPECT_EQ(form->mnuFile->actions().size(), 3);
}

TEST_F(Export, TheDialogStartsWithPngAtRealSizeAndNoTransparency)
{
    bool asked = false;
    prompts->choose = [&asked](ExportDialog& d) {
        asked = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Exportar"));
        EXPECT_EQ(d.Format->currentText(), QStringLiteral("PNG"));
        EXPECT_EQ(d.Format->itemText(1), QStringLiteral("Icono de Windows (ICO)"));
        EXPECT_EQ(d.Scale->value(), 1);
        EXPECT_EQ(d.Scale->minimum(), 1);
        EXPECT_EQ(d.Scale->maximum(), 16);
        EXPECT_EQ(d.ScaledSize->text(), QStringLiteral("32 × 32 píxeles"));
        std::vector<int> ticked;
        for (std::size_t i = 0; i < IconSides.size(); ++i)
            if (d.Sides[i]->isChecked())
                ticked.push_back(IconSides[i]);
        EXPECT_EQ(ticked, (std::vector<int>{16, 32, 48, 256}));
        EXPECT_EQ(d.Transparent->currentIndex(), 0);
        EXPECT_EQ(d.Transparent->currentText(), QStringLiteral("Ninguno"));
        EXPECT_TRUE(d.ExportButton->isEnabled());
        return false;
    };
    form->Export();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(prompts->proposed.empty()) << "a cancelled dialog asks for no file";
}

// The preview shows what would be written, each image at its own size,
// transparent pixels as the light and the dark ground.
TEST_F(Export, ThePreviewFollowsTheChoices)
{
    Image().PSet(0, 0, RGB(255, 255, 255));
    form->Color_MouseDown(15, 2); // the right button white
    const QImage icon = Image().Image();
    ExportDialog d(icon, form->LeftColor->BackColor(), form->RightColor->BackColor(), ExportSettings{});
    const auto sides = [&d] {
        std::vector<int> s;
        for (const QImage& image : d.Preview->Images())
            s.push_back(image.width());
        return s;
    };
    ASSERT_EQ(sides(), std::vector<int>{32});
    EXPECT_EQ(d.Preview->Images()[0], icon.convertToFormat(QImage::Format_ARGB32));

    d.Scale->setValue(3);
    EXPECT_EQ(sides(), std::vector<int>{96});
    EXPECT_EQ(d.ScaledSize->text(), QStringLiteral("96 × 96 píxeles"));
    EXPECT_EQ(d.Preview->Images()[0], ScaledIcon(icon, 96));

    d.Format->setCurrentIndex(1);
    EXPECT_EQ(sides(), (std::vector<int>{16, 32, 48, 256}));
    EXPECT_FALSE(d.Scale->isEnabledTo(&d));
    d.Sides[1]->setChecked(true);  // 24
    d.Sides[6]->setChecked(false); // 256
    EXPECT_EQ(sides(), (std::vector<int>{16, 24, 32, 48}));
    EXPECT_EQ(d.Preview->Images()[1], ScaledIcon(icon, 24));
    for (QCheckBox* box : d.Sides)
        box->setChecked(false);
    EXPECT_TRUE(d.Preview->Images().empty());
    EXPECT_FALSE(d.ExportButton->isEnabled()) << "an icon of no size";
    d.Sides[2]->setChecked(true); // 32
    EXPECT_TRUE(d.ExportButton->isEnabled());

    // Pixel (0, 0) is white like the right button, (1, 0) is not.
    const auto shown = [&d](int x, int y, bool dark) {
        return d.Preview->Rendered().pixel(d.Preview->Left(0) + x, ExportPreview::Margin + (dark ? d.Preview->Band() : 0) + y);
    };
    EXPECT_EQ(shown(0, 0, false), qRgb(255, 255, 255));
    EXPECT_EQ(shown(0, 0, true), qRgb(255, 255, 255));
    d.Transparent->setCurrentIndex(2);
    EXPECT_EQ(qAlpha(d.Preview->Images()[0].pixel(0, 0)), 0);
    EXPECT_EQ(shown(0, 0, false), ExportPreview::Light);
    EXPECT_EQ(shown(0, 0, true), ExportPreview::Dark);
    EXPECT_EQ(shown(1, 0, false), ToQRgb(Distinct(1, 0)));
    EXPECT_EQ(shown(1, 0, true), ToQRgb(Distinct(1, 0)));
    d.Transparent->setCurrentIndex(1); // the left button's black is nowhere
    EXPECT_EQ(shown(0, 0, true), qRgb(255, 255, 255));
}

TEST_F(Export, ACancelledSaveDialogWritesNothing)
{
    Script([](ExportDialog& d) { d.Format->setCurrentIndex(1); }, QString());
    const QString caption = form->windowTitle();
    form->Export();
    ASSERT_EQ(prompts->proposed, QStringList{"icono.ico"});
    EXPECT_EQ(Files(), QStringList());
    EXPECT_TRUE(dialog->errors.empty());
    EXPECT_EQ(form->windowTitle(), caption);
}

// The file holds what the choice makes of the icon; nothing else of the
// window changes, and the choices are there again at the next export.
TEST_F(Export, TheChosenFileGetsTheIconAndTheChoicesStay)
{
    form->Color_MouseDown(12, 1); // the left button red
    Image().PSet(3, 3, RGB(255, 0, 0));
    const QString path = dir.filePath("app.ico");
    Script(
        [](ExportDialog& d) {
            d.Format->setCurrentIndex(1);
            d.Sides[1]->setChecked(true);
            d.Transparent->setCurrentIndex(1);
        },
        path);
    const QString caption = form->windowTitle();
    dialog->FileName = QStringLiteral("/tmp/otro.ico");
    form->Export();
    ExportChoice choice;
    choice.format = ExportChoice::Format::Ico;
    choice.sides = {16, 24, 32, 48, 256};
    choice.transparent = qRgb(255, 0, 0);
    EXPECT_EQ(Read(path), ExportBytes(Image().Image(), choice));
    EXPECT_EQ(Files(), QStringList{"app.ico"});
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(dialog->FileName, QStringLiteral("/tmp/otro.ico"));
    EXPECT_TRUE(dialog->calls.empty()) << "the common dialog is not the export's";
    EXPECT_TRUE(dialog->errors.empty());

    // Again: the dialog as left, the file proposed in the new format beside the last one.
    ExportSettings seen;
    prompts->choose = [&seen](ExportDialog& d) {
        seen = d.Settings();
        d.Format->setCurrentIndex(0);
        return true;
    };
    prompts->file = [] { return QString(); };
    form->Export();
    EXPECT_EQ(seen.format, ExportChoice::Format::Ico);
    EXPECT_EQ(seen.sides, (std::vector<int>{16, 24, 32, 48, 256}));
    EXPECT_EQ(seen.transparent, ExportSettings::Transparent::LeftColour);
    ASSERT_EQ(prompts->proposed.size(), 2);
    EXPECT_EQ(prompts->proposed[1], dir.filePath("app.png"));
    EXPECT_EQ(prompts->formats[1], ExportChoice::Format::Png);
}

// Before any export the file is named after the editor's own, but never is it.
TEST_F(Export, TheFirstProposalIsBesideTheEditorsFile)
{
    Script([](ExportDialog&) {}, QString());
    dialog->FileName = QStringLiteral("/tmp/dibujo.ico");
    form->Export();
    Script([](ExportDialog& d) { d.Format->setCurrentIndex(1); }, QString());
    form->Export();
    EXPECT_EQ(prompts->proposed, (QStringList{"/tmp/dibujo.png", "/tmp/dibujo-exportado.ico"}));
}

// After an export the next name follows it, yet still never is the editor's own file.
TEST_F(Export, AProposalAfterAnExportIsNeverTheEditorsFile)
{
    dialog->FileName = dir.filePath("dibujo.png");
    Script([](ExportDialog& d) { d.Format->setCurrentIndex(1); }, dir.filePath("dibujo.ico"));
    form->Export();
    ASSERT_EQ(Files(), QStringList{"dibujo.ico"});
    Script([](ExportDialog& d) { d.Format->setCurrentIndex(0); }, QString());
    form->Export();
    EXPECT_EQ(prompts->proposed, (QStringList{dir.filePath("dibujo.ico"), dir.filePath("dibujo-exportado.png")}));
}

// A name that could not be written is not offered again; the last one written is.
TEST_F(Export, AFailedWriteIsNotProposedAgain)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("carpeta.png"));
    Script([](ExportDialog&) {}, dir.filePath("bueno.png"));
    form->Export();
    Script([](ExportDialog&) {}, dir.filePath("carpeta.png"));
    form->Export();
    ASSERT_EQ(dialog->errors.size(), 1u);
    Script([](ExportDialog&) {}, QString());
    form->Export();
    ASSERT_EQ(prompts->proposed.size(), 3);
    EXPECT_EQ(prompts->proposed[2], dir.filePath("bueno.png"));
}

TEST_F(Export, AFailedWriteIsShownAsAFailedSaveIsAndKeepsTheOldFile)
{
    const QString path = dir.filePath("viejo.png");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString folder = dir.filePath("carpeta.png");
    ASSERT_TRUE(QDir(dir.path()).mkdir("carpeta.png"));
    Script([](ExportDialog&) {}, folder);
    form->Export();
    ASSERT_EQ(dialog->errors.size(), 1u);
    EXPECT_EQ(dialog->errors[0], QStringLiteral("No se pudo exportar el archivo «%1»: es una carpeta.").arg(folder));
    EXPECT_EQ(Read(path), QByteArray("old"));
    EXPECT_EQ(Files(), QStringList{"viejo.png"});
}

// A name whose extension names the other format, or none, gets the
// format's own after it: the file never says PNG while it holds an icon.
TEST(ExportFileName, TheExtensionAlwaysNamesTheFormatWritten)
{
    using F = ExportChoice::Format;
    const struct {
        const char* chosen;
        F format;
        const char* written;
    } cases[] = {
        {"/x/foo.png", F::Ico, "/x/foo.png.ico"}, {"/x/foo.ico", F::Png, "/x/foo.ico.png"},
        {"/x/foo.ico", F::Ico, "/x/foo.ico"},     {"/x/foo.PNG", F::Png, "/x/foo.PNG"},
        {"/x/Foo.Ico", F::Ico, "/x/Foo.Ico"},     {"/x/foo", F::Ico, "/x/foo.ico"},
        {"/x/foo.bmp", F::Png, "/x/foo.bmp.png"}, {"/x/foo.", F::Png, "/x/foo.png"},
        {"/x.png/foo", F::Ico, "/x.png/foo.ico"}, {"", F::Png, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileName(QString::fromLatin1(c.chosen), c.format), QString::fromLatin1(c.written)) << c.chosen;
}

// The save dialog corrects the name before it asks about replacing a file,
// so that it asks about the file that will be written.
TEST_F(Export, TheSaveDialogAsksAboutTheCorrectedName)
{
    const auto typeAndAccept = [](ExportFileDialog& files, const QString& typed) {
        files.show();
        auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(typed);
        files.accept();
    };
    {
        ExportFileDialog files(form.get(), dir.filePath("propuesto.ico"), ExportChoice::Format::Ico);
        typeAndAccept(files, QStringLiteral("foo.png"));
        EXPECT_EQ(files.result(), QDialog::Accepted);
        EXPECT_EQ(files.selectedFiles(), QStringList{dir.filePath("foo.png.ico")});
    }
    // foo.ico.png is there: the question comes, and "No" keeps the dialog open.
    QFile old(dir.filePath("foo.ico.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    QString asked;
    AnswerNextQuestion(QMessageBox::No, &asked);
    ExportFileDialog files(form.get(), dir.filePath("propuesto.png"), ExportChoice::Format::Png);
    typeAndAccept(files, QStringLiteral("foo.ico"));
    EXPECT_TRUE(asked.contains(QStringLiteral("foo.ico.png"))) << asked.toStdString();
    EXPECT_NE(files.result(), QDialog::Accepted);
    // An icon's question is the export's own, of three answers: the dialog asks nothing.
    QFile icon(dir.filePath("foo.png.ico"));
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.close();
    asked.clear();
    AnswerNextQuestion(QMessageBox::No, &asked);
    ExportFileDialog icons(form.get(), dir.filePath("propuesto.ico"), ExportChoice::Format::Ico);
    typeAndAccept(icons, QStringLiteral("foo.png"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
    EXPECT_EQ(icons.result(), QDialog::Accepted);
}

TEST_F(Export, AnIconChosenAsFooPngIsWrittenAsFooPngIco)
{
    Script([](ExportDialog& d) { d.Format->setCurrentIndex(1); }, dir.filePath("foo.png"));
    form->Export();
    EXPECT_TRUE(dialog->errors.empty());
    EXPECT_EQ(Files(), QStringList{"foo.png.ico"});
    ExportChoice choice;
    choice.format = ExportChoice::Format::Ico;
    EXPECT_EQ(Read(dir.filePath("foo.png.ico")), ExportBytes(Image().Image(), choice));
}

// What is transparent in the icon is transparent in the file, whatever the
// key adds; a button with the transparent paint keys nothing more.
TEST_F(Export, TheIconsTransparencyGoesOutAndTheKeyAddsToIt)
{
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 0, qRgba(10, 200, 30, 77));
    picture.setPixel(2, 0, qRgb(255, 0, 0));
    Image().SetPicture(picture);
    form->TakeTransparentPaint(1);
    form->Color_MouseDown(12, 2); // the right button red
    const QString path = dir.filePath("app.png");
    for (const int key : {1, 2}) {
        Script([key](ExportDialog& d) { d.Transparent->setCurrentIndex(key); }, path);
        form->Export();
        QImage written;
        ASSERT_TRUE(written.load(path));
        written = written.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(written.pixel(0, 0)), 0);
        EXPECT_EQ(written.pixel(1, 0), qRgba(10, 200, 30, 77));
        EXPECT_EQ(written.pixel(2, 0), key == 2 ? 0u : qRgb(255, 0, 0)) << key;
        EXPECT_EQ(qAlpha(written.pixel(31, 31)), 0); // beyond the picture
    }
}

TEST(ExportCommandLine, TheChoiceEachFormOfTheArgumentsMakes)
{
    using F = ExportChoice::Format;
    const struct {
        QStringList arguments;
        F format;
        int scale;
        std::vector<int> sides;
        std::optional<QRgb> transparent;
    } cases[] = {
        {{"--export", "a.png", "d.bmp"}, F::Png, 1, DefaultIconSides, std::nullopt},
        {{"--export", "a.PNG", "--scale", "16", "d.bmp"}, F::Png, 16, DefaultIconSides, std::nullopt},
        {{"--export=a.ico", "d.bmp"}, F::Ico, 1, DefaultIconSides, std::nullopt},
        {{"--export", "a.ico", "--sizes", "256,16,16,24", "d.bmp"}, F::Ico, 1, {16, 24, 256}, std::nullopt},
        {{"--transparent", "#12aBcD", "--export", "a.ico", "d.bmp"}, F::Ico, 1, DefaultIconSides, qRgb(0x12, 0xAB, 0xCD)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("tesela")} + c.arguments);
        ASSERT_EQ(line.action, CommandLine::Export) << line.error.toStdString();
        EXPECT_EQ(line.exported.file, QStringLiteral("d.bmp"));
        EXPECT_EQ(line.exported.choice.format, c.format);
        EXPECT_EQ(line.exported.choice.scale, c.scale);
        EXPECT_EQ(line.exported.choice.sides, c.sides);
        EXPECT_EQ(line.exported.choice.transparent, c.transparent);
    }
}

} // namespace

// The third kind: the set for every platform, into a folder, previewed size
// by size with the entry each comes from named, the icon's other entries
// among the sources when the drawing is one of them.
TEST_F(Export, TheSetKindPreviewsEverySizeAndWritesTheFolder)
{
    const QString icon = dir.filePath(QStringLiteral("app.ico"));
    std::vector<QImage> entries;
    for (const int side : {16, 32, 48}) {
        QImage entry(side, side, QImage::Format_ARGB32);
        entry.fill(qRgb(side, 100, 200));
        entries.push_back(entry);
    }
    QFile file(icon);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(IcoBytes(entries)) > 0);
    file.close();
    form->OpenFile(icon); // the 32, an entry of it
    const QString folder = dir.filePath(QStringLiteral("conjunto"));
    QStringList captions;
    prompts->choose = [&](ExportDialog& d) {
        d.Format->setCurrentIndex(2);
        EXPECT_EQ(d.Format->currentText(), QStringLiteral("Conjunto de iconos (carpeta)"));
        EXPECT_TRUE(d.Folder->isEnabledTo(&d));
        EXPECT_FALSE(d.Sides[0]->isEnabledTo(&d));
        EXPECT_EQ(d.Name->text(), QStringLiteral("app"));
        EXPECT_EQ(d.Folder->text(), dir.filePath(QStringLiteral("app-iconos"))) << "beside the icon";
        for (QWidget* w : std::initializer_list<QWidget*>{d.Format, d.Folder, d.Browse, d.Name})
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty());
        d.chooseFolder = [&folder](QWidget*, const QString&) { return folder; };
        d.Browse->click();
        EXPECT_EQ(d.Folder->text(), folder);
        for (const QString& caption : d.Preview->Captions())
            captions << caption;
        std::vector<int> sides;
        for (const QImage& image : d.Preview->Images())
            sides.push_back(image.width());
        EXPECT_EQ(sides, (std::vector<int>{16, 22, 24, 32, 48, 64, 128, 180, 192, 256, 512, 1024}));
        EXPECT_TRUE(d.ExportButton->isEnabled());
        return true;
    };
    form->Export();
    ASSERT_EQ(captions.size(), 12);
    EXPECT_EQ(captions[0], QStringLiteral("16 × 16\nla de 16, tal cual"));
    EXPECT_EQ(captions[2], QStringLiteral("24 × 24\nde la de 32, reducida"));
    EXPECT_EQ(captions[5], QStringLiteral("64 × 64\nde la de 32, ×2"));
    EXPECT_EQ(captions[7], QStringLiteral("180 × 180\nde la de 48, ×4 y reducida"));
    EXPECT_TRUE(prompts->proposed.empty()) << "a set asks for no file";
    ASSERT_TRUE(dialog->errors.empty()) << dialog->errors[0].toStdString();
    QStringList written;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << QDir(folder).relativeFilePath(it.next());
    written.sort();
    EXPECT_EQ(written,
              (QStringList{"app.icns", "app.ico", "apple-touch-icon.png", "favicon.ico", "hicolor/128x128/apps/app.png",
                           "hicolor/16x16/apps/app.png", "hicolor/22x22/apps/app.png", "hicolor/24x24/apps/app.png",
                           "hicolor/256x256/apps/app.png", "hicolor/32x32/apps/app.png", "hicolor/48x48/apps/app.png",
                           "hicolor/512x512/apps/app.png", "hicolor/64x64/apps/app.png", "icon-192.png", "icon-512.png",
                           "site.webmanifest"}));
    // The 16 and the 48 are the icon's, as the file holds them.
    QImage sixteen;
    ASSERT_TRUE(sixteen.load(QDir(folder).filePath(QStringLiteral("hicolor/16x16/apps/app.png"))));
    EXPECT_EQ(sixteen.pixel(5, 5), qRgb(16, 100, 200));
    IconFile family;
    ASSERT_TRUE(ReadIconFile(Read(QDir(folder).filePath(QStringLiteral("app.icns"))), &family).ok());
    EXPECT_EQ(family.entries.size(), 11u);
}

// The dialog is as large as its content, never past the screen: a 48
// drawing's icon leaves no empty ground, and what does not fit scrolls.
TEST_F(Export, TheDialogFitsItsContentAndTheScreen)
{
    form->SetDrawingSide(48, false);
    const QRect work = form->screen()->availableGeometry();
    struct Case {
        int format;
        bool with256;
        bool fits; // on the offscreen screen of 800 × 600
    } cases[] = {{1, false, true}, {1, true, false}, {2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format * 10 + c.with256);
        ExportDialog d(Image().Image(), form->LeftColor->BackColor(), form->RightColor->BackColor(), ExportSettings{},
                       form.get());
        d.Format->setCurrentIndex(c.format);
        d.SideBox(256)->setChecked(c.with256);
        d.Folder->setText(dir.path());
        d.show();
        QCoreApplication::processEvents();
        EXPECT_LE(d.frameGeometry().height(), work.height());
        EXPECT_LE(d.frameGeometry().width(), work.width());
        EXPECT_TRUE(work.contains(d.geometry()));
        EXPECT_TRUE(d.ExportButton->isDefault()) << "Enter exports";
        const QSize preview = d.Preview->size(), area = d.PreviewArea->viewport()->size();
        if (c.fits) {
            EXPECT_EQ(area.expandedTo(preview), area) << "the whole preview shows";
            EXPECT_LE(area.height(), preview.height() + 8) << "with little empty ground";
        } else {
            EXPECT_TRUE(preview.width() > area.width() || preview.height() > area.height()) << "it scrolls";
        }
        d.close();
    }
}
