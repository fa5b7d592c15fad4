#include "DialogParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

QDialogButtonBox* AcceptAndCancel(QDialog* dialog, const QString& caption, QPushButton** accepting)
{
    // In the dialog from the start: a default set before the button has a
    // dialog above it is never the dialog's, and another button would be.
    auto* buttons = new QDialogButtonBox(dialog);
    *accepting = buttons->addButton(caption, QDialogButtonBox::AcceptRole);
    (*accepting)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLabel* ProblemLine()
{
    auto* problem = new QLabel;
    problem->setAccessibleName(QStringLiteral("Aviso"));
    problem->hide();
    return problem;
}
