#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Tamaño del dibujo": the side of the drawing, one of the sizes icons are
// drawn at or any whole side from 1 to the largest typed, and whether what
// is drawn is kept from its top-left or cleared. A side that is no such
// number is answered with why, and the dialog stays open.
class DrawingSizeDialog : public QDialog {
public:
    // The sizes offered in the list, those icons are drawn at by hand.
    static constexpr int Offered[] = {16, 20, 24, 32, 40, 48, 64};

    DrawingSizeDialog(int side, QWidget* parent = nullptr);

    struct Choice {
        int side;
        bool keep;
    };
    // What is chosen now, or none while the side is no side a drawing can have.
    std::optional<Choice> Chosen() const;

    void accept() override;

    QComboBox* Side;
    QRadioButton* Keep;
    QRadioButton* Clear;
    QLabel* Problem;
    QPushButton* Ok;
};
