#pragma once

#include "Colour.h"
#include "CommonDialog.h"
#include "IconExport.h"
#include "IconSet.h"
#include "Paint.h"
#include "SaveFileDialog.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;

// What the user last chose in the export dialog. The transparent colour is
// a button's, whatever colour that button has when the export runs.
struct ExportSettings {
    enum class Transparent { None, LeftColour, RightColour };
    ExportChoice::Format format = ExportChoice::Format::Png;
    int scale = 1;
    std::vector<int> sides = DefaultIconSides;
    Transparent transparent = Transparent::None;
    bool operator==(const ExportSettings&) const = default;
};

// The choice the settings make with these button colours.
ExportChoice ChoiceOf(const ExportSettings& settings, Paint left, Paint right);

// Where the drawing came from, as far as the export asks: the icon file it
// came from, if any, whether that has changed on disk since, and the side
// the drawing goes back into it as; and the side of a smaller picture at
// its top-left, which is an entry of its own (0 for none).
struct ExportContext {
    QString iconPath;
    bool iconChanged = false;
    int ownSide = 0;
    int pictureSide = 0;
    // For a set: the file the drawing came from, which it never replaces;
    // the icon's other entries as its file holds them, when the drawing is
    // one of its entries; the folder and the name proposed.
    QString sourcePath;
    std::vector<QImage> otherEntries;
    QString setFolder;
    QString setName;
};

// What an export wrote: the file, or a set's own icon file, and the sides
// of the icon it wrote there (none for a PNG).
struct ExportWritten {
    QString path;
    std::vector<int> sides;
};

// The set's sources: the drawing at its own size (a small picture's corner)
// and the other entries, none of the drawing's side, the transparent colour
// taken out of each.
std::vector<QImage> SetSourcesOf(const QImage& icon, const ExportContext& context, std::optional<QRgb> transparent);

// What the preview says of a size of a set: its side, and where it comes from.
QString SetCaption(const SetSize& size);

// The images an export writes, each at its real size, side by side on a
// light ground and again below on a dark one, so that transparent pixels
// and the small sizes show before anything is written.
class ExportPreview : public QWidget {
public:
    static constexpr QRgb Light = qRgb(240, 240, 240);
    static constexpr QRgb Dark = qRgb(48, 48, 48);
    static constexpr int Margin = 8;

    explicit ExportPreview(QWidget* parent = nullptr);
    // With captions, one an image, written under the two grounds.
    void SetImages(std::vector<QImage> images, std::vector<QString> captions = {});
    const std::vector<QImage>& Images() const { return images_; }
    const std::vector<QString>& Captions() const { return captions_; }
    // The whole preview as painted: image i at (Left(i), Margin) on the
    // light ground with its caption right under it, and the same lower by
    // Band() on the dark one, each column as wide as its image or its caption.
    QImage Rendered() const;
    int Left(std::size_t i) const;
    int Band() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ColumnWidth(std::size_t i) const;
    int CaptionHeight() const;

    std::vector<QImage> images_;
    std::vector<QString> captions_;
};

// The export's choices: format, PNG scale or ICO sizes, transparent colour,
// with the preview following every change.
class ExportDialog : public QDialog {
public:
    // pictureSide: a smaller picture at the drawing's top-left, offered as
    // a size of its own (0 for none); context: what a set is made of and
    // where it goes.
    ExportDialog(const QImage& icon, Paint left, Paint right, const ExportSettings& settings, QWidget* parent = nullptr,
                 int pictureSide = 0, const ExportContext& context = {});

    ExportSettings Settings() const;
    // The sides offered: IconSides, the drawing's own and the picture's, ascending; one box each.
    const std::vector<int>& OfferedSides() const { return offered_; }
    // The box of a side, or null when it is not offered.
    QCheckBox* SideBox(int side) const;

    QComboBox* Format;
    QSpinBox* Scale;
    QLabel* ScaledSize;
    std::vector<QCheckBox*> Sides;
    QComboBox* Transparent;
    // A set's folder and the name of its files.
    QLineEdit* Folder;
    QPushButton* Browse;
    QLineEdit* Name;
    ExportPreview* Preview;
    QScrollArea* PreviewArea;
    QPushButton* ExportButton;
    // How the folder is chosen: Qt's dialog, or a test's script.
    std::function<QString(QWidget* owner, const QString& proposed)> chooseFolder;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Update();
    void UpdateButton();
    // The preview's area as large as the preview, the dialog then as large
    // as its content, never past the screen's work area.
    void Fit();
    // The screen's work area less the window's frame, and the dialog moved into it.
    QRect WorkArea() const;
    void KeepOnScreen();

    QImage icon_;
    Paint left_, right_;
    int picture_;
    ExportContext context_;
    std::vector<int> offered_;
    QWidget* scaleRow_;
    QWidget* sidesRow_;
    QWidget* folderRow_;
    std::function<QSize()> rest_;
};

// How the export asks its questions: a person through real dialogs, or a
// test's script.
class ExportPrompts {
public:
    virtual ~ExportPrompts() = default;
    // Shows the dialog; true when the user asks to export.
    virtual bool Choose(ExportDialog& dialog) = 0;
    // A file to write in the format, from the proposed one, in a save dialog
    // that asks before replacing a PNG (an icon's question is the next one);
    // empty when cancelled. The export writes it under ExportFileName.
    virtual QString ChooseFile(QWidget* owner, const QString& proposed, ExportChoice::Format format) = 0;
    // What becomes of an icon file already at path: its other entries kept
    // (offered only where keepable is ok, else keepable says why not), the
    // whole file replaced, or nothing done. proposed is the answer that
    // Enter gives.
    enum class Replace { KeepOthers, Whole, Cancel };
    virtual Replace ChooseReplace(QWidget* owner, const QString& path, const FileResult& keepable, bool changed, Replace proposed)
        = 0;
};

// The save dialog of the export. The name is given the format's extension
// (ExportFileName) before the dialog asks about replacing a file, so that it
// asks about the file that will really be written.
class ExportFileDialog : public SaveFileDialog {
public:
    ExportFileDialog(QWidget* owner, const QString& proposed, ExportChoice::Format format);
};

// Qt's dialogs, modal, in the application's language.
class QtExportPrompts : public ExportPrompts {
public:
    bool Choose(ExportDialog& dialog) override;
    QString ChooseFile(QWidget* owner, const QString& proposed, ExportChoice::Format format) override;
    Replace ChooseReplace(QWidget* owner, const QString& path, const FileResult& keepable, bool changed,
                          Replace proposed) override;
};

// The replace question's texts: what it says of the file, and its three answers.
QString ReplaceQuestion(const QString& path, const FileResult& keepable, bool changed);
inline constexpr const char* KeepOthersAnswer = "&Conservar las demás imágenes";
inline constexpr const char* ReplaceWholeAnswer = "&Reemplazar todo el archivo";
inline constexpr const char* CancelAnswer = "Cancelar";

// The file the export writes for the name chosen: the name itself when its
// extension names the format, else the name with the format's extension
// added, so that a file never says PNG while it holds an icon.
QString ExportFileName(const QString& chosen, ExportChoice::Format format);

// The export command of a window: its dialog's choices and the last file
// written last as long as the window, and nothing else of the window
// changes (not its caption, not the common dialog's file name).
class IconExporter {
public:
    IconExporter(QWidget& owner, CommonDialog& cd);
    void SetPrompts(std::unique_ptr<ExportPrompts> prompts) { prompts_ = std::move(prompts); }

    // Asks what and where, then writes; a failure is shown as a failed save
    // is. Answers what was written, or nothing.
    std::optional<ExportWritten> Run(const QImage& icon, Paint left, Paint right, const ExportContext& context = {});
    const ExportSettings& Settings() const { return settings_; }

private:
    QString Proposed(ExportChoice::Format format, const ExportContext& context) const;
    // The set written into the dialog's folder; the reason when it cannot be.
    FileResult WriteSetOf(const QImage& icon, const ExportChoice& choice, const ExportContext& context, const QString& folder,
                          const QString& name) const;
    // The export written, or none when the replace question was cancelled.
    std::optional<FileResult> Write(const QImage& icon, const ExportChoice& choice, const QString& path,
                                    const ExportContext& context);

    QWidget& owner_;
    CommonDialog& cd_;
    std::unique_ptr<ExportPrompts> prompts_;
    ExportSettings settings_;
    QString lastFile_;
    QString lastFolder_;
};

// Gives target a context menu of one item, "Exportar…", that runs action.
QMenu* AddExportMenu(QWidget* target, std::function<void()> action);
