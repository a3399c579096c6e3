#pragma once

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QString>
#include <QTimer>
#include <QtConcurrent>
#include <atomic>
#include <cstddef>
#include <functional>

namespace sorvel2 {

// Told now and then how much of the work is done; returning false asks the work to stop.
using WorkProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Runs `work` on a worker thread behind a modal progress dialog with a Cancel button, and
// returns what it returns. The dialog shows at once and keeps the user from changing what the
// work reads until it ends; the GUI thread stays responsive meanwhile.
template <class T>
T runInBackground(QWidget* parent, const QString& label,
                  const std::function<T(const WorkProgress&)>& work) {
    constexpr int Steps = 1000;
    std::atomic<int> reached{0};
    std::atomic<bool> cancelled{false};
    const WorkProgress progress = [&](std::size_t done, std::size_t total) {
        if (total > 0) reached = static_cast<int>(static_cast<double>(done) / total * Steps);
        return !cancelled.load();
    };

    QProgressDialog dialog(label, QStringLiteral("Отмена"), 0, Steps, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&] { cancelled = true; });
    dialog.show();

    QFutureWatcher<T> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { dialog.setValue(reached.load()); });
    poll.start(50);
    watcher.setFuture(QtConcurrent::run([&] { return work(progress); }));
    loop.exec();
    poll.stop();
    dialog.hide();
    return watcher.result();
}

}  // namespace sorvel2
