#pragma once

#include "Colour.h"
#include "Drawing.h"
#include "Overlay.h"
#include "PictureBox.h"
#include "StatusBar.h"

#include <QImage>
#include <array>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;

// Texts the window writes in more than one place.
inline constexpr const char* WindowCaption = "Editor de Iconos";
inline constexpr const char* IconFilesFilter = "Icon Files (*.ico)|*.ico";
inline constexpr const char* FileCaptionPrefix = "Tesela - ";
// The grid-lines state is held in the caption of cmdGrid.
inline constexpr const char* GridLinesOffCaption = "&Reja";
inline constexpr const char* GridLinesOnCaption = "&Reja No";

// The status bar's panels, and their shares of the window's outer width.
enum StatusPanel { PanelTool = 1, PanelClock = 2, PanelCell = 3 };
inline constexpr std::array<float, 3> PanelShares = {0.7f, 0.1f, 0.2f};

// The system colours the controls are designed with.
inline constexpr Colour WindowBackgroundColour = SystemColour(5);
inline constexpr Colour MenuTextColour = SystemColour(7);
inline constexpr Colour WindowTextColour = SystemColour(8);
inline constexpr Colour TitleBarTextColour = SystemColour(9);
inline constexpr Colour ActiveBorderColour = SystemColour(10);

// The editor window's controls, named as in the design, built and placed
// in twips on a window by Build, the tab order with them. What they do is
// frmMain's.
class frmMainControls {
public:
    void Build(QMainWindow* window);

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    PictureBox* picMode;
    std::array<PictureBox*, 9> picModeSel;
    QLabel* Label1;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* txtAlpha;
    QPushButton* cmdFont;
    PictureBox* grid;
    Shape* shCapture;
    Shape* shRect;
    Shape* shCircle;
    LineShape* shLine;
    PictureBox* LeftColor;
    PictureBox* RightColor;
    std::array<PictureBox*, 48> Color;
    PictureBox* Ikon;
    PictureBox* picCap;
    QPushButton* cmdClear;
    QPushButton* cmdCut;
    QPushButton* cmdGrid;
    QPushButton* cmdCopy;
    QPushButton* cmdRotate;
    QPushButton* cmdPaste;
    QPushButton* cmdFlipH;
    QPushButton* cmdFlipV;
    std::array<QPushButton*, 8> cmdShift;
    StatusBar* SBar;
    QMenu* mnuFile;
    QAction* mnuFileOpen;
    QAction* mnuFileSave;
    QAction* mnuFileExit;

    // The real-size icon and the clip box as a drawing of this side needs
    // them: up to 32 the design's boxes and places; above it both grow to
    // the side, what stands beside and below them moves to make room, none
    // over another, and the window grows to hold them (and, at 32 again,
    // back to the size it had, unless the user made it another).
    void LayOut(int side);

    // The client area, in which every position above is measured.
    QWidget* Client() const { return client_; }
    // A move over the bare client area, over no control.
    void OnClientMouseMove(std::function<void()> handler);
    // What the tool box shows in paste mode.
    const QImage& PastePicture() const { return pastePicture_; }

private:
    void SetTabOrder();
    void FitWindow(QSize client);

    QMainWindow* window_ = nullptr;
    QWidget* client_ = nullptr;
    QSize fitted_; // the client size the window was last given
    QImage pastePicture_;
};
