#pragma once

#include "espera.h"

#include "devices/conexaobalanca.h"
#include "devices/portaserial.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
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
    std::unique_ptr<Ritmo> m_ritmo;
};

// Runs `escrever`, which sends bytes towards `dispositivo`, and waits until the code under test
// has read from it: pieces sent one after the other this way reach that code in reads of their own.
bool entregarEmLeituraPropria(QIODevice &dispositivo, const std::function<void()> &escrever, int ms = 5000);

// A serial scale that never says a word, watched for silence with `ms`, from the moment it is
// made. A test that must show that nothing happens within some time of another scale (it is not
// taken for silent, it does not try to connect again) makes one of these with a longer time once
// that time starts counting, and waits until this one is silent: the time has passed by then,
// on the connection's own clock.
class BalancaCalada
{
public:
    explicit BalancaCalada(int ms);
    bool aberta() const { return m_aberta; }
    bool esperarSilencio(int prazoMs = 10000);

private:
    ParPty m_pty;
    QTemporaryDir m_pasta;
    MapaPortasSerial m_mapa;
    ConexaoBalancaSerial m_conexao;
    bool m_aberta = false;
};

// The terminal's COM1 and COM2 are these paths: the [Portas] section of the module's PORT.INI.
void mapearPortas(const QString &com1, const QString &com2);
