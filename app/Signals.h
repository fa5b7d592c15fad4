#pragma once

#include <QObject>
#include <csignal>
#include <vector>

class QSocketNotifier;

// The requests to end that a session sends a program: SIGTERM (logging out,
// shutting down), SIGHUP (its terminal gone) and SIGINT (Ctrl+C in it).
// A signal handler may safely do next to nothing, so each one only writes
// the signal's number into a socket; the event loop reads it from there and
// raises Received, like any other event.
class EndSignals : public QObject {
    Q_OBJECT
public:
    static constexpr int Ending[] = {SIGTERM, SIGHUP, SIGINT};

    // One at a time. A signal the program was started with ignored (nohup's
    // SIGHUP, a background job's SIGINT) stays ignored, as a shell would have it.
    // Needs no application yet, so that a signal during start-up waits too.
    explicit EndSignals(QObject* parent = nullptr);
    // Raises Received from the event loop from now on; needs the application.
    void Listen();
    // Gives each signal back the handling it had before.
    ~EndSignals() override;

    // The signals that raise Received.
    const std::vector<int>& Watched() const { return watched_; }

signals:
    void Received(int number);

private:
    void ReadPending();

    int sockets_[2] = {-1, -1}; // read end, write end
    QSocketNotifier* notifier_ = nullptr;
    std::vector<int> watched_;
    std::vector<struct sigaction> previous_;
};
