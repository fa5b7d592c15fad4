#include "Signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Where the handler writes; set before any handler is installed and cleared
// after the last is removed.
volatile std::sig_atomic_t writeEnd = -1;

extern "C" void WriteSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full socket holds unread signals already, which end the editor just the same.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(QObject* parent)
    : QObject(parent)
{
    Q_ASSERT(writeEnd == -1);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0) {
        // The signals keep their default handling: they end the program at once.
        qWarning("tesela: no socket for the end signals: %s", std::strerror(errno));
        sockets_[0] = sockets_[1] = -1;
        return;
    }
    writeEnd = sockets_[1];

    for (const int number : Ending) {
        struct sigaction before { };
        if (::sigaction(number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        struct sigaction action { };
        action.sa_handler = WriteSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(number, &action, nullptr) != 0)
            continue;
        watched_.push_back(number);
        previous_.push_back(before);
    }
}

void EndSignals::Listen()
{
    if (sockets_[0] < 0 || notifier_)
        return;
    // A signal that came before waits in the socket, which reads at once.
    notifier_ = new QSocketNotifier(sockets_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::ReadPending);
}

EndSignals::~EndSignals()
{
    for (std::size_t i = 0; i < watched_.size(); ++i)
        ::sigaction(watched_[i], &previous_[i], nullptr);
    writeEnd = -1;
    for (const int socket : sockets_)
        if (socket >= 0)
            ::close(socket);
}

void EndSignals::ReadPending()
{
    unsigned char numbers[16];
    ssize_t count;
    while ((count = ::read(sockets_[0], numbers, sizeof numbers)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            emit Received(numbers[i]);
}
