#pragma once

// The editor window as it stands after start-up, with a scripted dialog.
#include "Look.h"
#include "PixelText.h"
#include "ScriptedDialog.h"
#include "Tools.h"
#include "Twips.h"
#include "frmMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApplyTeselaLook(*qApp);
        auto scripted = std::make_unique<ScriptedDialog>();
        dialog = scripted.get();
        form = std::make_unique<frmMain>(std::move(scripted));
        form->Form_Load();
    }

    Surface& Image() { return form->Ikon->Drawing(); }

    void PaintDistinct()
    {
        DrawDistinct(Image());
        form->RefreshGrid();
    }
    QString Panel(int i) const { return form->SBar->Panels(i).Text; }

    // Grid events at the centre of a cell, as the window would raise them:
    // of the design's 32 × 32 drawing, and of the drawing as it is now.
    static double Centre(int cell) { return cell * CellSize + 75.0; }
    double CentreNow(int cell) const { return (cell + 0.5) * form->View().CellTwips(); }
    void Drag(int button, double x1, double y1, double x2, double y2, int shift = 0)
    {
        form->grid_MouseMove(0, shift, x1, y1);
        form->grid_MouseDown(button, shift, x1, y1);
        form->grid_MouseMove(button, shift, x2, y2);
        form->grid_MouseUp(button, shift, x2, y2);
    }
    void DragCells(int button, int cx1, int cy1, int cx2, int cy2)
    {
        Drag(button, Centre(cx1), Centre(cy1), Centre(cx2), Centre(cy2));
    }
    // Frames the cells from (cx1, cy1) to (cx2, cy2) with the capture tool.
    void Capture(int cx1, int cy1, int cx2, int cy2)
    {
        form->picModeSel_Click(ToolCapture);
        DragCells(1, cx1, cy1, cx2, cy2);
    }

    // The grid shows the image: the inside of every cell has its pixel's colour.
    void ExpectGridShowsImage()
    {
        const int side = form->DrawingSide();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(form->grid->Drawing().Point(CentreNow(x), CentreNow(y)), Image().Point(x, y)) << x << "," << y;
    }

    // A real mouse event on a widget, at a point in its own pixels.
    static void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::MouseButtons held = Qt::NoButton,
                          Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, mods);
        QApplication::sendEvent(w, &event);
    }

    ScriptedDialog* dialog = nullptr;
    std::unique_ptr<frmMain> form;
};
