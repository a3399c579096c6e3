/*
 * Shows the title screen and starts the two working windows. The constructor lays out the labels
 * in twips and starts Timer1, whose timeout hides the window. Form_Load is a separate step that
 * the caller makes; it works on Form1 and Form2, which are held by reference and not owned here.
 */
#include "sorvel/windows/Form3.h"

#include <QLabel>
#include <QTimer>

#include "common/guide/guide_section.h"
#include "sorvel/windows/Form1.h"
#include "sorvel/windows/Form2.h"
#include "sorvel/windows/controls.h"

namespace sorvel {

Form3::Form3(Form1& form1, Form2& form2, int timerInterval, QWidget* parent)
    : QWidget(parent), form1_(form1), form2_(form2) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QString());
    guide::setSection(this, QStringLiteral("sorvel-start"));
    setFont(interfaceFont());
    const TwipScale scale(*this);
    resize(scale.x(7695), scale.y(6795));
    // The colour of title-bar text in the standard scheme, for the window and its labels.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // A child widget does not paint its Window colour by itself, so the white would be lost if a
    // parent were given.
    setAutoFillBackground(true);

    Label1 = makeLabel(this, scale,
                       "Программа sorvel\n"
                       "Промышленная экология\n"
                       "Охрана атмосферного воздуха",
                       {120, 120, 7215, 2175});
    Label1->setFont(interfaceFont(13.5, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2 =
        makeLabel(this, scale, "Категория опасности предприятия и уточнение СЗЗ по розе ветров",
                  {240, 2400, 7215, 2535});
    Label2->setFont(interfaceFont(24, true, true));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3 = makeLabel(this, scale,
                       "Версия 1.0\n\n"
                       "Расчёт по массам выбросов и ПДК загрязняющих веществ и по "
                       "среднегодовой повторяемости ветров",
                       {5880, 4680, 1575, 2055});
    Label4 = makeLabel(this, scale, "sorvel, 2026", {3000, 6120, 1935, 735});
    Label4->setFont(interfaceFont(12, true));

    Timer1 = new QTimer(this);
    Timer1->setInterval(timerInterval);
    // Timer1 is not single-shot: it fires again after each interval until stopTimer, and hiding a
    // window that is already hidden does nothing.
    connect(Timer1, &QTimer::timeout, this, &Form3::Timer1_Timer);
    Timer1->start();
    // The pairs hold QObject rather than QWidget because Timer1 is named here too.
    const std::pair<QObject*, const char*> controls[] = {
        {Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"},
        {Label4, "Label4"}, {Timer1, "Timer1"},
    };
    for (const auto& [control, name] : controls) control->setObjectName(QLatin1String(name));
}

// Form1 is shown only after both loads have returned, so the user does not meet it while Form2 is
// still unloaded.
void Form3::Form_Load() {
    form1_.Form_Load();
    form1_.hide();
    form2_.Form_Load();
    form2_.hide();
    form1_.show();
}

void Form3::Timer1_Timer() { hide(); }

void Form3::stopTimer() { Timer1->stop(); }

}  // namespace sorvel
