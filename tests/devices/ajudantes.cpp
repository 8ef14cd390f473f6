/*
 * Stands in for serial devices with pseudo-terminals: bytes written on the master side reach
 * whoever opens the slave path. A frame can be sent once or repeated by a thread, and that thread
 * uses the master descriptor and a Ritmo owned by the object, so it is joined before either goes
 * away. The silent scale is built on the same pair, with its path mapped to COM1.
 */
#include "ajudantes.h"

#include "devices/parametrizacaoperiferico.h"

#include <QSettings>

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
        // ok() and the destructor both read -1 as "not open".
        m_master = m_slave = -1;
        return;
    }
    // Only the master is non-blocking, which lets lerMaster() stop once nothing is left to read.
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
    // Partial writes continue where they ended. A full buffer is tried again at once, so the call
    // lasts until the other side reads.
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
    // Assigning to a std::thread that is still joinable would end the program.
    pararFala();
    m_ritmo = std::make_unique<Ritmo>(std::chrono::milliseconds(intervaloMs));
    m_fala = std::thread([this, quadro, ritmo = m_ritmo.get()] {
        do
            escrever(quadro);
        while (ritmo->proximo());
    });
}

void ParPty::pararFala()
{
    // Signal, join, then free: the thread holds a bare pointer to the Ritmo.
    if (m_ritmo)
        m_ritmo->parar();
    if (m_fala.joinable())
        m_fala.join();
    m_ritmo.reset();
}

bool entregarEmLeituraPropria(QIODevice &dispositivo, const std::function<void()> &escrever, int ms)
{
    int leituras = 0;
    // Connected before writing so that no signal is missed, and disconnected at the end because
    // the lambda refers to a local counter.
    const QMetaObject::Connection conexao =
        QObject::connect(&dispositivo, &QIODevice::readyRead, [&leituras] { ++leituras; });
    escrever();
    const bool lido = esperar([&] { return leituras > 0; }, ms);
    QObject::disconnect(conexao);
    return lido;
}

BalancaCalada::BalancaCalada(int ms)
{
    m_mapa.setCandidatos({});
    m_mapa.definir(QStringLiteral("COM1"), m_pty.caminho());
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = QStringLiteral("COM1");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.Paridade = ppNenhum;
    m_conexao.setTempoSilencio(ms);
    // abrir() is not tried when the pseudo-terminal could not be made.
    m_aberta = m_pty.ok() && m_conexao.abrir(p, m_mapa, nullptr, m_pasta.path());
}

bool BalancaCalada::esperarSilencio(int prazoMs)
{
    return m_aberta && esperar([this] { return m_conexao.estado() == ConexaoBalanca::Estado::Silenciosa; }, prazoMs);
}

void mapearPortas(const QString &com1, const QString &com2)
{
    QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Portas"));
    ini.setValue(QStringLiteral("COM1"), com1);
    ini.setValue(QStringLiteral("COM2"), com2);
    ini.endGroup();
    // Writes the values out now, so that another reader of the file finds them.
    ini.sync();
}
