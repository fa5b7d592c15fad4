#include "OpacityDialog.h"

#include "DialogParts.h"
#include "Paint.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A field of a percentage, "%" after it.
QLineEdit* Field(QFormLayout* form, const char* caption, const char* name, int opacity)
{
    auto* field = new QLineEdit(QString::number(PercentOfOpacity(opacity)));
    field->setAccessibleName(QString::fromUtf8(name));
    field->setMaxLength(8);
    auto* label = new QLabel(QString::fromUtf8(caption));
    label->setBuddy(field);
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(QStringLiteral("%")), 1);
    form->addRow(label, row);
    return field;
}

// A whole percentage, with or without its sign, or none.
std::optional<int> Percent(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.endsWith(u'%'))
        digits = digits.chopped(1).trimmed();
    bool number = false;
    const int percent = digits.toInt(&number);
    if (!number || percent < 0 || percent > 100 || digits.startsWith(u'+'))
        return std::nullopt;
    return percent;
}

} // namespace

OpacityDialog::OpacityDialog(int left, int right, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opacidad"));
    auto* form = new QFormLayout;
    Left = Field(form, "&Izquierdo:", "Opacidad del botón izquierdo, en tanto por ciento", left);
    Right = Field(form, "&Derecho:", "Opacidad del botón derecho, en tanto por ciento", right);

    Problem = ProblemLine();

    QDialogButtonBox* buttons = AcceptAndCancel(this, QStringLiteral("Aceptar"), &Ok);
    for (QLineEdit* field : {Left, Right})
        connect(field, &QLineEdit::textEdited, Problem, &QLabel::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Problem);
    layout->addWidget(buttons);
    Left->setFocus();
    Left->selectAll();
}

std::optional<OpacityDialog::Choice> OpacityDialog::Chosen() const
{
    const std::optional<int> left = Percent(Left->text()), right = Percent(Right->text());
    if (!left || !right)
        return std::nullopt;
    return Choice{*left, *right};
}

void OpacityDialog::accept()
{
    if (Chosen()) {
        QDialog::accept();
        return;
    }
    QLineEdit* wrong = Percent(Left->text()) ? Right : Left;
    Problem->setText(
        QStringLiteral("«%1» no es una opacidad: escriba un número entero de 0 a 100.").arg(wrong->text().trimmed()));
    Problem->show();
    wrong->setFocus();
    wrong->selectAll();
}
