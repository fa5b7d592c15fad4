/*
 * Checks when a change to an image becomes an undo step. Scripts of one-letter actions play the
 * user and the event loop: a painted pixel reaches the recorder through the surface's change
 * handler, and the calls the recorder puts off wait in a queue until the script ends the event.
 * The last test leaves out the queue and lets Qt's own event loop make the step.
 */
#include "HistoryRecorder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The recorder between an image and its history, with "later" in the test's
// hands: the end of an event is a step of the script.
struct Recorder {
    Surface ikon{32, 32, Surface::Scale::Pixels, White};
    History history{ikon};
    std::vector<std::function<void()>> queued;
    // Declared last because it is built on history and its lambda fills queued, so both must exist
    // before it and outlive it. The lambda holds this, so a Recorder must stay where it was built.
    HistoryRecorder recorder{history, [this](std::function<void()> call) { queued.push_back(std::move(call)); }};
    int colour = 0;
    std::vector<bool> answers; // of each undo and redo

    Recorder()
    {
        ikon.SetChangeHandler([this](const QRect&) { recorder.ImageChanged(); });
    }

    // c a change of a pixel, n a change that leaves every pixel, e the end of
    // the event, d a press on the grid, u its release, z undo, y redo,
    // o recording off.
    void Run(const std::string& script)
    {
        for (const char action : script) {
            switch (action) {
            case 'c':
                // A new colour each time, so every c really alters a pixel: the first lays blue 1
                // at column 1, the second blue 2 at column 2.
                ++colour;
                ikon.PSet(colour % 32, 0, RGB(0, 0, colour));
                break;
            case 'n': recorder.ImageChanged(); break;
            case 'e': {
                // The queue is emptied before its calls run, so a call that queues another adds it
                // for the next e and leaves this loop's vector alone.
                auto calls = std::move(queued);
                queued.clear();
                for (auto& call : calls)
                    call();
                break;
            }
            case 'd': recorder.StrokeBegan(); break;
            case 'u': recorder.StrokeEnded(); break;
            case 'z': answers.push_back(recorder.Undo()); break;
            case 'y': answers.push_back(recorder.Redo()); break;
            case 'o': recorder.SetRecording(false); break;
            default: FAIL() << "no action " << action;
            }
        }
    }
};

} // namespace

TEST(HistoryRecorder, MakesOneStepPerCommandAndPerStrokeAndNoneForANoOp)
{
    struct Case {
        const char* rule;
        std::string script;
        // Undone steps still count: "cecez" takes one back and expects 2.
        int steps;
        std::vector<bool> answers;
        bool busy;
    };
    // In "cdcu" the first c is only queued, d records it as step 1, and u records the stroke's own
    // change as step 2.
    const Case cases[] = {
        {"a command's step waits for the end of its event", "c", 0, {}, false},
        {"one command, one step", "ce", 1, {}, false},
        {"every change of one event, one step", "ccce", 1, {}, false},
        {"two events, two steps", "cece", 2, {}, false},
        {"no step for a change that leaves every pixel", "ne", 0, {}, false},
        {"no step for a stroke that changed nothing", "du", 0, {}, false},
        {"a stroke is one step, made at its release", "dcccu", 1, {}, false},
        {"nothing is recorded mid-stroke", "dccc", 0, {}, true},
        {"nor when an event ends mid-stroke", "dcecce", 0, {}, true},
        {"a queued change is flushed by the press, its own step", "cdcu", 2, {}, false},
        {"and its queued record adds nothing later", "cdcue", 2, {}, false},
        {"undo and redo wait while a button is held", "dczyu", 1, {false, false}, false},
        {"undo takes back the last step", "cecez", 2, {true}, false},
        {"a change not yet recorded is undone first, as a step", "cz", 1, {true}, false},
        {"redo makes it again", "cezy", 1, {true, true}, false},
        {"with recording off, nothing reaches the history", "ocedcue", 0, {}, false},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.Run(c.script);
        EXPECT_EQ(r.history.Steps(), c.steps) << c.rule;
        EXPECT_EQ(r.answers, c.answers) << c.rule;
        EXPECT_EQ(r.recorder.Busy(), c.busy) << c.rule;
    }
}

TEST(HistoryRecorder, UndoAfterAStrokeRestoresTheImageBeforeItsPress)
{
    Recorder r;
    r.Run("ce");
    const QImage beforeStroke = r.ikon.Image();
    r.Run("dcccu");
    // Without a visible change by the stroke, the comparison after the undo would prove nothing.
    ASSERT_NE(r.ikon.Image(), beforeStroke);
    r.Run("z");
    EXPECT_EQ(r.ikon.Image(), beforeStroke);
}

TEST(HistoryRecorder, ByDefaultTheStepIsMadeWhenTheEventLoopGetsBack)
{
    Surface ikon{32, 32, Surface::Scale::Pixels, White};
    History history{ikon};
    HistoryRecorder recorder{history};
    ikon.PSet(1, 1, Black);
    // This surface has no change handler, so the test reports the change itself.
    recorder.ImageChanged();
    EXPECT_EQ(history.Steps(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(history.Steps(), 1);
}
