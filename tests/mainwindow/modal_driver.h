#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace sorvel2::testing {

// Answers the next modal dialog as soon as it runs: `answer` gets the dialog and closes it.
// Nothing happens when no dialog appears within the time.
class ModalAnswer : public QObject {
  public:
    explicit ModalAnswer(std::function<void(QDialog*)> answer, int timeoutMs = 5000)
        : answer_(std::move(answer)), timeoutMs_(timeoutMs) {
        clock_.start();
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(10);
    }

    bool answered() const { return answered_; }

  private:
    void poll() {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
            timer_.stop();
            answered_ = true;
            answer_(dialog);
            return;
        }
        if (clock_.elapsed() > timeoutMs_) timer_.stop();
    }

    std::function<void(QDialog*)> answer_;
    int timeoutMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool answered_ = false;
};

// Closes any modal dialog that stays open longer than a test should ever need, so that a
// stray dialog fails the test instead of hanging it.
class StrayDialogWatchdog : public QObject {
  public:
    explicit StrayDialogWatchdog(int limitMs = 10000) : limitMs_(limitMs) {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(100);
    }

    bool fired() const { return fired_; }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen_) {
            seen_ = modal;
            clock_.start();
            return;
        }
        if (modal && clock_.elapsed() > limitMs_) {
            fired_ = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    int limitMs_;
    QTimer timer_;
    QElapsedTimer clock_;
    QWidget* seen_ = nullptr;
    bool fired_ = false;
};

}  // namespace sorvel2::testing
