#pragma once

#include "espera.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

// A pseudo-terminal pair: the test plays the device on the master side, the code under test opens
// the slave path like any serial port. The slave stays open here, in raw mode, so that the line
// neither echoes nor hangs up while the code under test closes and reopens its side.
class ParPty
{
public:
    ParPty();
    ~ParPty();
    ParPty(const ParPty &) = delete;
    ParPty &operator=(const ParPty &) = delete;

    bool ok() const { return m_master >= 0; }
    QString caminho() const { return m_caminho; }
    void escrever(const QByteArray &dados) const;
    // What the code under test wrote to the device so far (non-blocking).
    QByteArray lerMaster() const;

    // Keeps writing `quadro` every `intervaloMs` on a thread of its own until pararFala().
    void falar(const QByteArray &quadro, int intervaloMs);
    void pararFala();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_caminho;
    std::thread m_fala;
    std::atomic<bool> m_falando{false};
};

// Runs the event loop for `ms`.
void rodarEventos(int ms);

// The terminal's COM1 and COM2 are these paths: the [Portas] section of the module's PORT.INI.
void mapearPortas(const QString &com1, const QString &com2);
