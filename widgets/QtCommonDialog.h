#pragma once

#include "CommonDialog.h"

class QWidget;

// The common dialogs over Qt's own (not the desktop's native ones), so they
// look and behave alike everywhere and speak the application's language.
class QtCommonDialog : public CommonDialog {
public:
    explicit QtCommonDialog(QWidget* owner = nullptr)
        : owner_(owner)
    { }
    void SetOwner(QWidget* owner) { owner_ = owner; }

    bool ShowColor() override;
    bool ShowOpen() override;
    bool ShowSave() override;
    bool ShowFont() override;
    void ShowError(const QString& title, const QString& text) override;
    void ShowMessage(const QString& title, const QString& text) override;

private:
    bool ShowFile(bool save);
    QWidget* owner_;
};

// "Icon Files (*.ico)|*.ico" as a Qt name filter, "Icon Files (*.ico)".
QString QtNameFilters(const QString& filter);
