/*
 * Asks for a new side for a square drawing and whether its content stays. The constructor fills
 * the form, Chosen turns the typed text into a choice or into nothing, and accept lets the dialog
 * close only when Chosen gives a choice. Otherwise the dialog stays open and shows the reason
 * until the text changes.
 */
#include "DrawingSizeDialog.h"

#include "DialogParts.h"
#include "Drawing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

DrawingSizeDialog::DrawingSizeDialog(int side, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tamaño del dibujo"));

    Side = new QComboBox;
    Side->setEditable(true);
    // Without this, Enter in the editable box would add the typed text to the offered sizes.
    Side->setInsertPolicy(QComboBox::NoInsert);
    for (const int offered : Offered)
        Side->addItem(QString::number(offered));
    Side->setCurrentText(QString::number(side));
    Side->lineEdit()->selectAll();
    Side->setAccessibleName(QStringLiteral("Lado del dibujo, en píxeles"));
    // A screen reader reaches the field inside the box as a control of its own.
    Side->lineEdit()->setAccessibleName(Side->accessibleName());
    auto* caption = new QLabel(QStringLiteral("&Lado:"));
    caption->setBuddy(Side);
    auto* unit = new QLabel(QStringLiteral("píxeles (de 1 a %1)").arg(MaxSide));
    auto* row = new QHBoxLayout;
    row->addWidget(Side);
    row->addWidget(unit, 1);
    auto* form = new QFormLayout;
    form->addRow(caption, row);

    Keep = new QRadioButton(QStringLiteral("&Conservar el dibujo desde la esquina superior izquierda"));
    Keep->setChecked(true);
    Clear = new QRadioButton(QStringLiteral("&Borrar el dibujo"));

    Problem = ProblemLine();

    QDialogButtonBox* buttons = AcceptAndCancel(this, QStringLiteral("Aceptar"), &Ok);
    // Picking a size from the list changes the text too, so it also takes the old refusal away.
    connect(Side, &QComboBox::currentTextChanged, Problem, &QLabel::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Keep);
    layout->addWidget(Clear);
    layout->addWidget(Problem);
    layout->addWidget(buttons);
    Side->setFocus();
}

std::optional<DrawingSizeDialog::Choice> DrawingSizeDialog::Chosen() const
{
    bool number = false;
    // Empty text, "12.5" and a number too large for an int all leave number false. "0" does
    // convert, and is left to IsDrawingSide to refuse.
    const int side = Side->currentText().trimmed().toInt(&number);
    if (!number || !IsDrawingSide(side))
        return std::nullopt;
    return Choice{side, Keep->isChecked()};
}

void DrawingSizeDialog::accept()
{
    if (Chosen()) {
        QDialog::accept();
        return;
    }
    Problem->setText(QStringLiteral("«%1» no es un lado: escriba un número entero de 1 a %2.")
                         .arg(Side->currentText().trimmed(), QString::number(MaxSide)));
    Problem->show();
    Side->setFocus();
    // With the whole text selected, the next key typed replaces the refused value.
    Side->lineEdit()->selectAll();
}
