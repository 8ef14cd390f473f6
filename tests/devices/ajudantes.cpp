#include "ajudantes.h"

#include "devices/parametrizacaoperiferico.h"

#include <QSettings>

#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

ParPty::ParPty()
{
    char nome[256] = {};
    termios modo{};
    cfmakeraw(&modo);
    if (openpty(&m_master, &m_slave, nome, &modo, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_caminho = QString::fromLocal8Bit(nome);
}

ParPty::~ParPty()
{
    pararFala();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

void ParPty::escrever(const QByteArray &dados) const
{
    qsizetype feito = 0;
    while (feito < dados.size()) {
        const ssize_t n = ::write(m_master, dados.constData() + feito, size_t(dados.size() - feito));
        if (n > 0)
            feito += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

QByteArray ParPty::lerMaster() const
{
    QByteArray lido;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        lido.append(buf, n);
    }
    return lido;
}

void ParPty::falar(const QByteArray &quadro, int intervaloMs)
{
    pararFala();
    m_falando = true;
    m_fala = std::thread([this, quadro, intervaloMs] {
        while (m_falando) {
            escrever(quadro);
            std::this_thread::sleep_for(std::chrono::milliseconds(intervaloMs));
        }
    });
}

void ParPty::pararFala()
{
    m_falando = false;
    if (m_fala.joinable())
        m_fala.join();
}

void rodarEventos(int ms)
{
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

void mapearPortas(const QString &com1, const QString &com2)
{
    QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Portas"));
    ini.setValue(QStringLiteral("COM1"), com1);
    ini.setValue(QStringLiteral("COM2"), com2);
    ini.endGroup();
    ini.sync();
}
