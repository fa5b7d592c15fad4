// An icon's entries in the window: Ctrl+Shift+I lists them, Enter opens one
// into the grid as one undo step, and the export writes it back, keeping the
// icon's other entries, after a question of three answers.
#include "ExportDialog.h"
#include "IconEntriesWindow.h"
#include "IconFile.h"
#include "PictureBytes.h"
#include "ShownWindowFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

void EncodingFailed(const char* format) { ADD_FAILURE() << "Qt cannot write " << format; }

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Written anew, and dated later than it was, as another program would leave it.
bool Rewrite(const QString& path, const QByteArray& bytes, int seconds)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime);
}

// Exports as a script says, answering the replace question as it proposes,
// or as told; it remembers what it was asked.
class WriteBack : public ExportPrompts {
public:
    QString path;
    std::vector<int> sides = {16};
    std::vector<int> offered; // the sides ticked when the dialog opened
    std::vector<Replace> proposed;
    std::vector<bool> keepable;
    std::vector<bool> changed; // whether the question said the file changed on disk
    std::optional<Replace> answer;
    bool asOffered = false; // export the sides ticked, as a user pressing Enter would

    bool Choose(ExportDialog& d) override
    {
        offered.clear();
        for (std::size_t i = 0; i < d.OfferedSides().size(); ++i)
            if (d.Sides[i]->isChecked())
                offered.push_back(d.OfferedSides()[i]);
        d.Format->setCurrentIndex(1);
        if (!asOffered)
            for (std::size_t i = 0; i < d.OfferedSides().size(); ++i)
                d.Sides[i]->setChecked(std::find(sides.begin(), sides.end(), d.OfferedSides()[i]) != sides.end());
        return true;
    }
    QString ChooseFile(QWidget*, const QString& shown, ExportChoice::Format) override
    {
        proposedFile = shown;
        return path;
    }
    Replace ChooseReplace(QWidget*, const QString&, const FileResult& canKeep, bool hasChanged, Replace asProposed) override
    {
        proposed.push_back(asProposed);
        keepable.push_back(canKeep.ok());
        changed.push_back(hasChanged);
        return answer.value_or(asProposed);
    }
    QString proposedFile;
};

class IconEntries : public ShownWindowFixture {
protected:
    void SetUp() override
    {
        ShownWindowFixture::SetUp();
        // A 32 of green, a 16 of red, a 48 of blue, a 128 too large for a drawing, in that order.
        icon = dir.filePath(QStringLiteral("app.ico"));
        ASSERT_TRUE(Write(icon,
                          Ico({{32, 32, DibEntry(32, 32, 'g')},
                               {16, 32, DibEntry(16, 32, 'r')},
                               {48, 32, PngEntry(48, 'b')},
                               {128, 32, PngEntry(128, 'y')}})));
        auto prompts = std::make_unique<WriteBack>();
        exports = prompts.get();
        form->Exporter().SetPrompts(std::move(prompts));
    }
    // A key to the window, which takes the keyboard as a whole.
    void Key(Qt::Key key)
    {
        ASSERT_TRUE(form->EntriesWindow()->isVisible());
        QTest::keyClick(form->EntriesWindow(), key);
    }
    // The key in the editor's window; once a side window has been open, the
    // offscreen platform makes the editor's window active again only for a
    // person's click, so its handler then.
    void OpenEntries()
    {
        if (form->EntriesWindow() || !dialog->messages.empty())
            form->ShowIconEntries();
        else
            QTest::keyClick(form->grid, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QStringList Listed() const
    {
        QStringList rows;
        for (int i = 0; i < form->EntriesWindow()->Count(); ++i)
            rows << form->EntriesWindow()->Text(i);
        return rows;
    }
    QString Area(int x0, int y0, int w, int h) const
    {
        QString text;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const QRgb p = *form->Ikon->Drawing().Pixel(x, y);
                text += qAlpha(p) == 0 ? QLatin1Char('-') : QLatin1Char(CharOfColour(FromQRgb(p)));
            }
        return text;
    }

    QTemporaryDir dir;
    QString icon;
    WriteBack* exports = nullptr;
};

} // namespace

TEST_F(IconEntries, TheWindowListsEveryEntryInTheFilesOrderAndGreysWhatTheGridCannotTake)
{
    form->OpenFile(icon);
    ASSERT_TRUE(dialog->errors.empty());
    OpenEntries();
    IconEntriesWindow* window = form->EntriesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Imágenes del icono"));
    EXPECT_EQ(Listed(),
              (QStringList{"32 × 32, 32 bits (en la rejilla)", "16 × 16, 32 bits", "48 × 48, 24 bits",
                           "128 × 128, 24 bits, mayor que 64 × 64"}));
    EXPECT_TRUE(window->Opens(1));
    EXPECT_TRUE(window->Opens(2));
    EXPECT_FALSE(window->Opens(3));
    EXPECT_EQ(window->Chosen(), 0);
    // Each at its real size; one no drawing can hold is listed from its header, with no picture.
    EXPECT_EQ(window->PictureRect(0).size(), QSize(32, 32));
    EXPECT_EQ(window->PictureRect(1).size(), QSize(16, 16));
    EXPECT_EQ(window->PictureRect(2).size(), QSize(48, 48));
    EXPECT_TRUE(window->PictureRect(3).isEmpty());
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect sixteen = window->PictureRect(1);
    EXPECT_EQ(shown.pixel(sixteen.topLeft()), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(sixteen.bottomRight()), qRgb(255, 0, 0));
    EXPECT_NE(shown.pixel(sixteen.topLeft() - QPoint(1, 1)), qRgb(255, 0, 0));
    // The chosen row is the highlighted one.
    EXPECT_EQ(shown.pixel(window->RowRect(0).topLeft()), window->palette().color(QPalette::Highlight).rgb());
    EXPECT_EQ(shown.pixel(window->RowRect(1).topLeft()), window->palette().color(QPalette::Base).rgb());
    // Beside the editor, never over its grid.
    const QRect gridOnScreen(form->grid->mapToGlobal(QPoint(0, 0)), form->grid->size());
    EXPECT_FALSE(window->frameGeometry().intersects(gridOnScreen));
}

TEST_F(IconEntries, TheKeysMoveAndEnterOpensTheEntryAsOneStepWhileEscapeChangesNothing)
{
    form->OpenFile(icon);
    const QString caption = form->windowTitle();
    QCoreApplication::processEvents(); // the open is a step of its own
    const int steps = form->ImageHistory().Steps();
    OpenEntries();
    IconEntriesWindow* window = form->EntriesWindow();
    Key(Qt::Key_End);
    EXPECT_EQ(window->Chosen(), 2); // the last one that can be opened
    Key(Qt::Key_Down);
    EXPECT_EQ(window->Chosen(), 2);
    Key(Qt::Key_Home);
    EXPECT_EQ(window->Chosen(), 0);
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form->EntriesWindow()->isVisible());
    EXPECT_EQ(Area(0, 0, 32, 1), QString(32, QLatin1Char('g')));

    OpenEntries();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_FALSE(form->EntriesWindow()->isVisible());
    // A drawing of the entry's own size, the entry in it.
    EXPECT_EQ(form->DrawingSide(), 16);
    EXPECT_EQ(Area(0, 0, 16, 16), QString(16 * 16, QLatin1Char('r')));
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(dialog->FileName, icon);
    ExpectGridShowsImage();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ImageHistory().Steps(), steps + 1);
    form->Undo();
    EXPECT_EQ(form->DrawingSide(), 32);
    EXPECT_EQ(Area(0, 0, 32, 1), QString(32, QLatin1Char('g')));
    form->Redo();
    EXPECT_EQ(form->DrawingSide(), 16);

    OpenEntries();
    EXPECT_EQ(Listed()[1], QStringLiteral("16 × 16, 32 bits (en la rejilla)"));
    EXPECT_EQ(window->Chosen(), 1);
    // A double click on a greyed entry opens nothing; on another, opens it.
    QTest::mouseDClick(window, Qt::LeftButton, {}, window->RowRect(3).center());
    EXPECT_EQ(Area(0, 0, 1, 1), QStringLiteral("r"));
    EXPECT_TRUE(window->isVisible());
    QTest::mouseDClick(window, Qt::LeftButton, {}, window->RowRect(2).center());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form->DrawingSide(), 48);
    EXPECT_EQ(Area(47, 47, 1, 1), QStringLiteral("b"));
    ExpectGridShowsImage();
}

// An Apple icon's images are its entries: each listed with its size and
// depth, a JPEG 2000 greyed with why, and one a drawing can hold opened.
TEST_F(IconEntries, AnAppleIconListsAndOpensItsImagesAsAnIcoDoes)
{
    const QImage green = ImageOf(Solid(32, 'g'));
    const QString icns = dir.filePath(QStringLiteral("app.icns"));
    ASSERT_TRUE(Write(icns,
                      Icns({IcnsElement("icp4", PngEntry(16, 'r')), IcnsElement("il32", PackedRgb(green)),
                            IcnsElement("l8mk", Plane(green, 24)), IcnsElement("ic07", PngEntry(128, 'y')),
                            IcnsElement("ic08", QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12))})));
    form->OpenFile(icns);
    ASSERT_TRUE(dialog->errors.empty());
    EXPECT_EQ(Area(0, 0, 32, 32), QString(32 * 32, QLatin1Char('g')));
    OpenEntries();
    IconEntriesWindow* window = form->EntriesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Listed(),
              (QStringList{"16 × 16, 24 bits", "32 × 32, 32 bits (en la rejilla)", "128 × 128, 24 bits, mayor que 64 × 64",
                           "256 × 256, 32 bits, es una imagen JPEG 2000, que no se puede leer"}));
    EXPECT_FALSE(window->Opens(3));
    Key(Qt::Key_Home);
    Key(Qt::Key_Return);
    EXPECT_EQ(form->DrawingSide(), 16);
    EXPECT_EQ(Area(0, 0, 16, 16), QString(16 * 16, QLatin1Char('r')));
}

TEST_F(IconEntries, TheKeySaysWhenTheDrawingCameFromNoIconAndListsAnIconOfOneEntry)
{
    const QString png = dir.filePath(QStringLiteral("dibujo.png")), single = dir.filePath(QStringLiteral("una.ico"));
    ASSERT_TRUE(Write(png, Encoded(ImageOf(Six), "png")));
    ASSERT_TRUE(Write(single, Ico({{16, 32, DibEntry(16, 32, 'y')}})));
    for (const QString& opened : {QString(), png}) {
        if (!opened.isEmpty())
            form->OpenFile(opened);
        const QImage before = Image().Image();
        dialog->messages.clear();
        OpenEntries();
        ASSERT_EQ(dialog->messages.size(), 1u) << opened.toStdString();
        EXPECT_EQ(dialog->messages[0], QStringLiteral("El dibujo no viene de un icono."));
        EXPECT_EQ(form->EntriesWindow(), nullptr);
        EXPECT_EQ(Image().Image(), before);
    }
    // An icon of one 16 × 16 entry: "&Abrir" drew it into the top-left of
    // the 32, which is that entry; the window opens it at its own size.
    form->OpenFile(single);
    dialog->messages.clear();
    OpenEntries();
    ASSERT_NE(form->EntriesWindow(), nullptr);
    EXPECT_TRUE(dialog->messages.empty());
    EXPECT_EQ(Listed(), (QStringList{"16 × 16, 32 bits (en la rejilla)"}));
    Key(Qt::Key_Return);
    EXPECT_EQ(form->DrawingSide(), 16);
    EXPECT_EQ(Area(0, 0, 16, 16), QString(16 * 16, QLatin1Char('y')));
    // The icon opened, then a picture: the drawing no longer comes from the icon.
    form->OpenFile(icon);
    form->OpenFile(png);
    EXPECT_FALSE(form->EntriesWindow()->isVisible());
    dialog->messages.clear();
    OpenEntries();
    EXPECT_EQ(dialog->messages.size(), 1u);
}

TEST_F(IconEntries, AnIconChangedOnDiskIsListedAsItIsNowAndOneThatNoLongerReadsIsForgotten)
{
    form->OpenFile(icon);
    ASSERT_TRUE(
        Rewrite(icon, Ico({{24, 32, DibEntry(24, 32, 'b')}, {16, 32, DibEntry(16, 32, 'y')}, {8, 32, DibEntry(8, 32, 'r')}}), 5));
    OpenEntries();
    ASSERT_NE(form->EntriesWindow(), nullptr);
    EXPECT_EQ(Listed(), (QStringList{"24 × 24, 32 bits", "16 × 16, 32 bits", "8 × 8, 32 bits"}));
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(form->DrawingSide(), 16);
    EXPECT_EQ(Area(0, 0, 16, 1), QString(16, QLatin1Char('y')));

    ASSERT_TRUE(Rewrite(icon, "ya no es un icono", 10));
    OpenEntries();
    ASSERT_EQ(dialog->errors.size(), 1u);
    EXPECT_TRUE(dialog->errors[0].contains(QStringLiteral("ha cambiado desde que se abrió"))) << dialog->errors[0].toStdString();
    EXPECT_FALSE(form->EntriesWindow()->isVisible());
    OpenEntries();
    EXPECT_EQ(dialog->messages.size(), 1u);
}

TEST_F(IconEntries, AnEditedEntryGoesBackIntoItsIconAndEveryOtherEntryStaysByteForByte)
{
    form->OpenFile(icon);
    const QByteArray before = Read(icon);
    IconFile old;
    ASSERT_TRUE(ReadIconFile(before, &old).ok());
    OpenEntries();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Image().PSet(3, 3, RGB(0, 0, 255));
    exports->path = icon;
    form->Export();
    // The dialog starts with the entry's own size alone; the file proposed is the icon.
    EXPECT_EQ(exports->offered, (std::vector<int>{16}));
    EXPECT_EQ(exports->proposedFile, icon);
    ASSERT_EQ(exports->proposed.size(), 1u);
    EXPECT_EQ(exports->proposed[0], ExportPrompts::Replace::KeepOthers);
    EXPECT_TRUE(exports->keepable[0]);
    ASSERT_TRUE(dialog->errors.empty()) << dialog->errors[0].toStdString();

    const QByteArray after = Read(icon);
    IconFile now;
    ASSERT_TRUE(ReadIconFile(after, &now).ok());
    ASSERT_EQ(now.entries.size(), 4u);
    // In order of size: the new 16, then the 32, the 48 and the 128 as they were.
    EXPECT_TRUE(now.entries[0].square(16));
    for (const auto& [n, o] : {std::pair{1, 0}, std::pair{2, 2}, std::pair{3, 3}}) {
        const IconEntry &kept = now.entries[std::size_t(n)], &was = old.entries[std::size_t(o)];
        EXPECT_EQ(after.mid(kept.at, kept.length), before.mid(was.at, was.length)) << n;
        EXPECT_EQ(kept.directory.left(12), was.directory.left(12)) << n;
    }
    // The 16 is the drawing, unscaled, the edit in it.
    QImage written;
    ASSERT_TRUE(DecodeIconEntry(after, now.entries[0], &written).ok());
    ASSERT_EQ(written.size(), QSize(16, 16));
    EXPECT_EQ(written.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(written.pixel(4, 3), qRgb(255, 0, 0));
}

TEST_F(IconEntries, TheReplaceQuestionProposesToKeepOnlyForTheIconTheDrawingCameFrom)
{
    const QString other = dir.filePath(QStringLiteral("otro.ico")), text = dir.filePath(QStringLiteral("texto.ico"));
    const QByteArray otherIcon = Ico({{16, 32, DibEntry(16, 32, 'y')}, {48, 32, DibEntry(48, 32, 'b')}});
    ASSERT_TRUE(Write(other, otherIcon));
    ASSERT_TRUE(Write(text, "no es un icono"));
    form->OpenFile(icon);
    using R = ExportPrompts::Replace;
    struct Case {
        QString path;
        R proposed;
        bool keepable;
    } cases[] = {{other, R::Cancel, true}, {text, R::Cancel, false}, {icon, R::KeepOthers, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        exports->proposed.clear();
        exports->keepable.clear();
        exports->path = c.path;
        const QByteArray was = Read(c.path);
        form->Export();
        ASSERT_EQ(exports->proposed.size(), 1u);
        EXPECT_EQ(exports->proposed[0], c.proposed);
        EXPECT_EQ(exports->keepable[0], c.keepable);
        if (c.proposed == R::Cancel) {
            EXPECT_EQ(Read(c.path), was); // cancelled: as it was
        }
    }
    // "Reemplazar todo el archivo" writes the export alone, as before.
    exports->answer = R::Whole;
    exports->path = other;
    form->Export();
    IconFile replaced;
    ASSERT_TRUE(ReadIconFile(Read(other), &replaced).ok());
    EXPECT_EQ(replaced.entries.size(), 1u);
}

// What the export writes back follows the drawing as it is: its side comes
// back with an undo, a size no list offers is written as the drawing's own,
// an entry opened after an export starts the next with its own size, and the
// editor's own write is no change on disk.
TEST_F(IconEntries, TheExportFollowsTheEntryTheDrawingIsNow)
{
    exports->path = icon;
    exports->asOffered = true;
    const auto entryOf = [](const QByteArray& bytes, int side) {
        IconFile read;
        EXPECT_TRUE(ReadIconFile(bytes, &read).ok());
        const int i = read.DeepestEntry(side);
        EXPECT_GE(i, 0) << side;
        return i < 0 ? QByteArray() : bytes.mid(read.entries[std::size_t(i)].at, read.entries[std::size_t(i)].length);
    };

    // The 16 opened and taken back: the drawing is the 32 again, and only the 32 goes back.
    form->OpenFile(icon);
    QCoreApplication::processEvents();
    const QByteArray sixteen = entryOf(Read(icon), 16);
    OpenEntries();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    QCoreApplication::processEvents();
    form->Undo();
    ASSERT_EQ(form->DrawingSide(), 32);
    Image().PSet(0, 0, RGB(0, 0, 255));
    form->Export();
    EXPECT_EQ(exports->offered, (std::vector<int>{32}));
    EXPECT_EQ(entryOf(Read(icon), 16), sixteen) << "the hand-drawn 16 untouched";
    QImage written;
    IconFile after;
    ASSERT_TRUE(ReadIconFile(Read(icon), &after).ok());
    ASSERT_TRUE(DecodeIconEntry(Read(icon), after.entries[std::size_t(after.DeepestEntry(32))], &written).ok());
    EXPECT_EQ(written.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(written.pixel(1, 0), qRgb(0, 255, 0));
    // Written by the editor itself: no change on disk for the next export.
    form->Export();
    ASSERT_EQ(exports->changed.size(), 2u);
    EXPECT_FALSE(exports->changed[1]);

    // The 16 opened after that export (first now, in the order the export
    // wrote): it starts alone, and the 32 stays as written.
    const QByteArray thirtyTwo = entryOf(Read(icon), 32);
    OpenEntries();
    Key(Qt::Key_Home);
    Key(Qt::Key_Return);
    ASSERT_EQ(form->DrawingSide(), 16);
    form->Export();
    EXPECT_EQ(exports->offered, (std::vector<int>{16}));
    EXPECT_EQ(entryOf(Read(icon), 32), thirtyTwo);

    // An entries window left open shows the icon as the export left it.
    OpenEntries();
    exports->asOffered = false;
    exports->sides = {16, 24};
    form->Export();
    ASSERT_TRUE(form->EntriesWindow()->isVisible());
    EXPECT_EQ(Listed(),
              (QStringList{"16 × 16, 32 bits (en la rejilla)", "24 × 24, 32 bits", "32 × 32, 32 bits", "48 × 48, 24 bits",
                           "128 × 128, 24 bits, mayor que 64 × 64"}));
}

TEST_F(IconEntries, AnEntryOfASizeNoListOffersGoesBackAtItsOwnSize)
{
    const QString twenty = dir.filePath(QStringLiteral("veinte.ico"));
    ASSERT_TRUE(Write(twenty, Ico({{20, 32, DibEntry(20, 32, 'r')}, {32, 32, DibEntry(32, 32, 'g')}})));
    form->OpenFile(twenty);
    const QByteArray before = Read(twenty);
    OpenEntries();
    Key(Qt::Key_Home);
    Key(Qt::Key_Return);
    ASSERT_EQ(form->DrawingSide(), 20);
    Image().PSet(19, 19, RGB(0, 0, 255));
    exports->path = twenty;
    exports->asOffered = true;
    form->Export();
    EXPECT_EQ(exports->offered, (std::vector<int>{20}));
    IconFile old, now;
    ASSERT_TRUE(ReadIconFile(before, &old).ok());
    ASSERT_TRUE(ReadIconFile(Read(twenty), &now).ok());
    ASSERT_EQ(now.entries.size(), 2u);
    EXPECT_EQ(Read(twenty).mid(now.entries[1].at, now.entries[1].length), before.mid(old.entries[1].at, old.entries[1].length));
    QImage written;
    ASSERT_TRUE(DecodeIconEntry(Read(twenty), now.entries[0], &written).ok());
    ASSERT_EQ(written.size(), QSize(20, 20));
    EXPECT_EQ(written.pixel(19, 19), qRgb(0, 0, 255));
    EXPECT_EQ(written.pixel(18, 19), qRgb(255, 0, 0));
}

// What a screen reader reads: a list of the entries, each an item named as
// its row reads, the chosen one focused as the keys move.
TEST_F(IconEntries, AScreenReaderHasTheWindowAsAListWhoseChosenEntryHasTheFocus)
{
    form->OpenFile(icon);
    OpenEntries();
    IconEntriesWindow* window = form->EntriesWindow();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Imágenes del icono"));
    ASSERT_EQ(list->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* item = list->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), Listed()[i]);
        EXPECT_EQ(item->parent(), list);
        EXPECT_EQ(list->indexOfChild(item), i);
        EXPECT_EQ(item->state().disabled, i == 3) << "the 128 cannot be opened";
        EXPECT_EQ(item->state().focused, i == 0);
    }
    EXPECT_EQ(list->focusChild(), list->child(0));

    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(list->focusChild(), list->child(2));
    EXPECT_TRUE(list->child(2)->state().focused);
    EXPECT_TRUE(list->child(2)->state().selected);
    EXPECT_FALSE(list->child(0)->state().focused);
}
