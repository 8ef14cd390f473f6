// What the stoppage control's idle watch costs the station: events (key presses, mouse moves and
// a non-input event, as a scale's data would bring) delivered to a widget with and without the
// application-wide watch installed, in nanoseconds per event. Rounds alternate with and without
// the watch and the fastest round of each counts, so that a busy machine shows less noise.

#include "stoppages/controleparadaproducao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kEventos = 200'000;
constexpr int kRodadas = 7;

double nsPorEvento(const std::function<void()> &entregar)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kEventos; ++i)
        entregar();
    return double(t.nsecsElapsed()) / kEventos;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget alvo;
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QMouseEvent movimento(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QEvent dados(QEvent::Type(QEvent::User + 500));
    const std::pair<const char *, std::function<void()>> casos[] = {
        {"key press", [&] { QCoreApplication::sendEvent(&alvo, &tecla); }},
        {"mouse move", [&] { QCoreApplication::sendEvent(&alvo, &movimento); }},
        {"other event", [&] { QCoreApplication::sendEvent(&alvo, &dados); }},
    };

    VigiaOciosidade vigia;
    double sem[3] = {1e12, 1e12, 1e12};
    double com[3] = {1e12, 1e12, 1e12};
    for (int r = 0; r < kRodadas; ++r)
        for (int i = 0; i < 3; ++i) {
            sem[i] = std::min(sem[i], nsPorEvento(casos[i].second));
            app.installEventFilter(&vigia);
            com[i] = std::min(com[i], nsPorEvento(casos[i].second));
            app.removeEventFilter(&vigia);
        }
    std::printf("%-12s %14s %14s %12s\n", "event", "without ns", "with watch ns", "cost ns");
    for (int i = 0; i < 3; ++i)
        std::printf("%-12s %14.1f %14.1f %12.1f\n", casos[i].first, sem[i], com[i], com[i] - sem[i]);
    return 0;
}
