#pragma once

// A common dialog that answers from a script instead of a person, and
// remembers what it was asked.
#include "CommonDialog.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class ScriptedDialog : public CommonDialog {
public:
    // An answer sets the properties a user's choice would, and says whether
    // the dialog was confirmed (true) or cancelled (false).
    using Answer = std::function<bool(CommonDialog&)>;

    struct Call {
        std::string kind; // "color", "open", "save" or "font"
        QString FileName, Filter, FontName;
        int Flags;
    };

    std::deque<Answer> answers;
    std::vector<Call> calls;
    std::vector<QString> errors;
    std::vector<QString> messages;

    static Answer Cancel()
    {
        return [](CommonDialog&) { return false; };
    }
    static Answer ChooseFile(const QString& path)
    {
        return [path](CommonDialog& cd) {
            cd.FileName = path;
            return true;
        };
    }
    static Answer ChooseColour(Colour c)
    {
        return [c](CommonDialog& cd) {
            cd.Color = c;
            return true;
        };
    }

    bool ShowColor() override { return Run("color"); }
    bool ShowOpen() override { return Run("open"); }
    bool ShowSave() override { return Run("save"); }
    bool ShowFont() override { return Run("font"); }
    void ShowError(const QString&, const QString& text) override { errors.push_back(text); }
    void ShowMessage(const QString&, const QString& text) override { messages.push_back(text); }

private:
    bool Run(const char* kind)
    {
        calls.push_back({kind, FileName, Filter, FontName, Flags});
        if (answers.empty())
            throw std::logic_error(std::string("no scripted answer for a ") + kind + " dialog");
        Answer answer = std::move(answers.front());
        answers.pop_front();
        return answer(*this);
    }
};
