#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Opacidad": the opacity of the left and the right paint as whole
// percentages, the left one chosen and its text selected, so that a number
// and Enter set it. A field that is no whole number from 0 to 100 is
// answered with why, and the dialog stays open.
class OpacityDialog : public QDialog {
public:
    // The opacities shown, 0 to 255 each.
    OpacityDialog(int left, int right, QWidget* parent = nullptr);

    struct Choice {
        int left, right; // percent
    };
    // What is typed now, or none while a field holds no opacity.
    std::optional<Choice> Chosen() const;

    void accept() override;

    QLineEdit* Left;
    QLineEdit* Right;
    QLabel* Problem;
    QPushButton* Ok;
};
