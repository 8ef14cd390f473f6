// vordo_devsim: a scale or a serial barcode reader that the station can talk to, over a
// pseudo-terminal or TCP, and that misbehaves on request. See tools/README.md.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Pipe between the signal handler and the event loop: main watches [0], aoSinal writes to [1]. It
// is global because a signal handler gets no context of its own.
int g_sinal[2] = {-1, -1};

void aoSinal(int)
{
    // Only async-signal-safe calls such as write() are allowed here, so the handler cannot call
    // Qt. The byte's value is not looked at; its arrival is what wakes the notifier in main.
    const char c = 1;
    const ssize_t n = ::write(g_sinal[1], &c, 1);
    (void)n;
}

// The flush matters when stdout is a pipe or a file: the text would otherwise sit in the buffer,
// and a script waiting for the "pty:" or "tcp:" line would not see it.
void dizer(const QString &texto)
{
    std::fprintf(stdout, "%s\n", qPrintable(texto));
    std::fflush(stdout);
}

// "\x02", "\r", "\n", "\t", "\\" in command-line strings.
QByteArray desescapar(const QString &texto)
{
    const QByteArray s = texto.toLatin1();
    QByteArray r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            r.append(s[i]);
            continue;
        }
        const char c = s[++i];
        if (c == 'r')
            r.append('\r');
        else if (c == 'n')
            r.append('\n');
        else if (c == 't')
            r.append('\t');
        else if (c == 'x' && i + 2 < s.size()) {
            // At this point i is on the 'x'. For "\x02" that is index 1 of 4, so mid(2, 2) gives
            // "02", one byte of value 2 is appended, and i moves to 3, the last digit; the loop
            // then steps past it.
            bool ok = false;
            const int v = s.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                r.append(char(v));
                i += 2;
            } else {
                // Not two hex digits: the "\x" stays as written and the following characters are
                // copied by the next turns, so "\xzz" comes out unchanged.
                r.append("\\x");
            }
        } else
            r.append(c);
    }
    return r;
}

// Where the bytes go: a pseudo-terminal (the station opens its slave side as a serial port) or
// the clients of a TCP server.
class Transporte : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Nothing is reported back: bytes sent while the line is down, or with no client connected,
    // are dropped and not kept for later.
    virtual void enviar(const QByteArray &dados) = 0;
    // Drops the line for `segundos`: TCP closes its clients and stops listening; a pseudo-terminal
    // ends and comes back as a new one under the same link.
    virtual void derrubar(int segundos) = 0;
    virtual bool fora() const = 0;
signals:
    // Carries the bytes as they were read, in pieces of whatever size arrived, so a receiver must
    // not take one signal for one request.
    void recebido(const QByteArray &dados);
};

// The descriptors are the state: m_master is -1 from fecharPty() until abrir() succeeds in
// openpty, and fora() reads just that.
class TransportePty : public Transporte
{
    Q_OBJECT
public:
    TransportePty(const QString &link, QObject *parent) : Transporte(parent), m_link(link) {}
    ~TransportePty() override { fecharPty(); }

    void fecharPty()
    {
        // The notifier goes before the descriptor is closed, since it must not keep watching a
        // number the system may hand out again.
        delete m_notificador;
        m_notificador = nullptr;
        if (!m_link.isEmpty())
            QFile::remove(m_link);
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
        // Makes a second call harmless, as when the destructor runs during the pause of
        // derrubar(), and makes fora() true.
        m_master = m_slave = -1;
    }

    bool abrir()
    {
        // openpty() writes the slave's path here. Raw mode keeps the terminal layer from changing
        // the bytes: no echo, and the CR that ends a frame is not turned into a line feed.
        char nome[256] = {};
        termios modo{};
        cfmakeraw(&modo);
        if (openpty(&m_master, &m_slave, nome, &modo, nullptr) != 0) {
            std::fprintf(stderr, "openpty failed: %s\n", std::strerror(errno));
            return false;
        }
        // The slave stays open here too: when the station closes its side the line neither hangs
        // up nor echoes.
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_caminho = QString::fromLocal8Bit(nome);
        dizer(QStringLiteral("pty: %1").arg(m_caminho));
        if (!m_link.isEmpty()) {
            // QFile::link() does not replace an existing file, so a link left by an earlier run
            // has to go first.
            QFile::remove(m_link);
            if (!QFile::link(m_caminho, m_link)) {
                std::fprintf(stderr, "cannot create the link %s\n", qPrintable(m_link));
                return false;
            }
            dizer(QStringLiteral("link: %1").arg(m_link));
        }
        // A notifier is tied to one descriptor, so each new pty needs its own; fecharPty() deletes
        // it.
        m_notificador = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_notificador, &QSocketNotifier::activated, this, [this] {
            char buf[256];
            // Reads at most 256 bytes at a time. If more is waiting the descriptor stays readable
            // and the notifier fires again.
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0)
                emit recebido(QByteArray(buf, n));
        });
        return true;
    }

    void enviar(const QByteArray &dados) override
    {
        if (fora())
            return;
        // Nobody reading: the line's buffer fills and the rest is lost, as on a real wire.
        const ssize_t n = ::write(m_master, dados.constData(), size_t(dados.size()));
        // A short or failed write is accepted. The master is non-blocking, so a full buffer cannot
        // stall the event loop, and with it the timers and the control input.
        Q_UNUSED(n);
    }
    // Like a USB adapter pulled and plugged back: the pty ends, and after the pause a new one
    // appears under the same link.
    void derrubar(int segundos) override
    {
        // A second drop during the pause is ignored. Otherwise two timers would be pending and the
        // later abrir() would overwrite the descriptors of the earlier one.
        if (fora())
            return;
        dizer(QStringLiteral("dropping the line for %1 s").arg(segundos));
        fecharPty();
        // With `this` as context the reopening is cancelled if the object is destroyed first. The
        // new pty may get another path, so a client that must find it again should use the link.
        QTimer::singleShot(segundos * 1000, this, [this] {
            if (abrir())
                dizer(QStringLiteral("line back"));
        });
    }
    bool fora() const override { return m_master < 0; }

private:
    QString m_link;
    QString m_caminho;
    int m_master = -1;
    int m_slave = -1;
    QSocketNotifier *m_notificador = nullptr;
};

// Sends the same bytes to all connected clients and merges what they send into one recebido
// signal. Whether the server is listening tells if the line is up.
class TransporteTcp : public Transporte
{
    Q_OBJECT
public:
    TransporteTcp(quint16 porta, QObject *parent) : Transporte(parent), m_porta(porta)
    {
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            // Takes all connections that are waiting, not just one per signal.
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                m_clientes.append(s);
                dizer(QStringLiteral("client connected: %1:%2").arg(s->peerAddress().toString()).arg(s->peerPort()));
                connect(s, &QTcpSocket::readyRead, this, [this, s] { emit recebido(s->readAll()); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    // Runs inside a signal of the socket itself, so the socket is taken off the
                    // list now and deleted later from the event loop.
                    m_clientes.removeAll(s);
                    s->deleteLater();
                });
            }
        });
        m_volta.setSingleShot(true);
        connect(&m_volta, &QTimer::timeout, this, [this] {
            if (ouvir())
                dizer(QStringLiteral("listening again"));
        });
    }

    bool ouvir()
    {
        if (!m_servidor.listen(QHostAddress::Any, m_porta)) {
            std::fprintf(stderr, "cannot listen on %u: %s\n", m_porta, qPrintable(m_servidor.errorString()));
            return false;
        }
        // With port 0 the system picks a free port. Storing the real number makes ouvir() take the
        // same port again after a drop, so clients can reconnect where they were.
        m_porta = m_servidor.serverPort();
        dizer(QStringLiteral("tcp: %1").arg(m_porta));
        return true;
    }

    void enviar(const QByteArray &dados) override
    {
        for (const QPointer<QTcpSocket> &s : std::as_const(m_clientes)) {
            if (s)
                s->write(dados);
        }
    }
    void derrubar(int segundos) override
    {
        dizer(QStringLiteral("dropping the connection for %1 s").arg(segundos));
        // Closing the server only stops new connections; the accepted sockets live on and are
        // ended one by one below.
        m_servidor.close();
        // Iterates over a copy because abort() can emit disconnected at once, and that handler
        // removes the socket from m_clientes.
        const auto clientes = m_clientes;
        for (const QPointer<QTcpSocket> &s : clientes) {
            if (s)
                s->abort();
        }
        // Another drop during the pause restarts the timer, so the pause counts from the last
        // drop; the pty ignores such a drop instead.
        m_volta.start(segundos * 1000);
    }
    bool fora() const override { return !m_servidor.isListening(); }

private:
    QTcpServer m_servidor;
    QList<QPointer<QTcpSocket>> m_clientes;
    QTimer m_volta;
    quint16 m_porta;
};

// One weighing after another: empty, a box put on (moving), steady for a while, taken off.
class CicloBalanca
{
public:
    // The order is part of the logic: the value indexes duracao in avancar(), and adding 1 modulo
    // 4 gives the next phase.
    enum class Fase { Vazia, Carregando, Estavel, Esvaziando };

    // Length of each phase in seconds, in the order of Fase.
    double vazioS = 2, carregandoS = 1.5, estavelS = 4, esvaziandoS = 0.6;
    double minimo = 8, maximo = 30;
    int decimais = 2;

    // Moves the cycle to time agoraS, in seconds, and works out the weight there. A call advances
    // at most one phase, and the new phase starts at the call's time: if empty began at 0 and
    // lasts 2 s, a call at 2.05 starts loading at 2.05.
    void avancar(double agoraS)
    {
        if (m_inicio < 0)
            m_inicio = agoraS;
        const double t = agoraS - m_inicio;
        const double duracao[] = {vazioS, carregandoS, estavelS, esvaziandoS};
        // A weight put on by hand stays steady, and an emptied scale empty, until the next command.
        const bool mantida = m_manual && (m_fase == Fase::Estavel || m_fase == Fase::Vazia);
        // Only the two resting phases are held in manual mode. Loading and emptying still run out,
        // which is how a weight put on by hand becomes steady by itself.
        if (t >= duracao[int(m_fase)] && !mantida) {
            m_fase = Fase((int(m_fase) + 1) % 4);
            m_inicio = agoraS;
            // The box is drawn once, on entering the loading phase. With 8 to 30 kg a draw of 0.5
            // gives 19 kg. In manual mode the empty phase is held, so a weight given by command is
            // not overwritten here.
            if (m_fase == Fase::Carregando)
                m_caixa = arredondar(minimo + QRandomGenerator::global()->generateDouble() * (maximo - minimo));
        }
        // m_inicio may have just changed, so a new phase starts at 0. The 0.01 floor avoids a
        // division by zero when a phase is given no duration.
        const double frac = std::min(1.0, (agoraS - m_inicio) / std::max(0.01, duracao[int(m_fase)]));
        // Between -0.4 and +0.4 kg, used only in the moving phases.
        const double ruido = (QRandomGenerator::global()->generateDouble() - 0.5) * 0.8;
        switch (m_fase) {
        case Fase::Vazia:
            m_peso = 0;
            break;
        case Fase::Carregando:
            // The factor 1.3 brings the full weight after about 77% of the phase, and the rest
            // only wobbles around it. A 20 kg box halfway through reads 20 * 0.65 = 13 kg, give or
            // take 0.4. The lower bound keeps the noise from giving a negative weight near the
            // start.
            m_peso = std::max(0.0, arredondar(m_caixa * std::min(1.0, frac * 1.3) + ruido));
            break;
        case Fase::Estavel:
            m_peso = m_caixa;
            break;
        case Fase::Esvaziando:
            // Falls evenly from the box's weight to zero: 20 kg halfway through reads 10 kg plus
            // noise.
            m_peso = std::max(0.0, arredondar(m_caixa * (1 - frac) + ruido));
            break;
        }
    }
    // The control's "weight KG": a box of exactly KG is put on (moving a moment, then steady);
    // 0 takes it off. Either stays until the next command; voltarAoCiclo() brings random boxes back.
    void pesar(double kg, double agoraS)
    {
        // agoraS must come from the same clock that feeds avancar(), since the phase start is set
        // from it.
        m_manual = true;
        m_inicio = agoraS;
        if (kg > 0) {
            m_caixa = arredondar(kg);
            m_fase = Fase::Carregando;
        } else if (m_fase != Fase::Vazia) {
            // m_caixa is left alone so that the weight falls from the box that was there. A scale
            // already empty stays empty, without a moving phase.
            m_fase = Fase::Esvaziando;
        }
    }
    // Only lifts the hold. The phase's time kept running, so a phase held longer than its duration
    // ends at the next avancar().
    void voltarAoCiclo() { m_manual = false; }
    double peso() const { return m_peso; }
    bool estavel() const { return m_fase == Fase::Vazia || m_fase == Fase::Estavel; }
    Fase fase() const { return m_fase; }

private:
    // Rounds to what the display can show: with 2 decimals 12.3456 becomes 1235 / 100 = 12.35.
    double arredondar(double v) const
    {
        const double f = std::pow(10.0, decimais);
        return std::round(v * f) / f;
    }
    Fase m_fase = Fase::Vazia;
    // Negative until the first avancar() or pesar() sets it.
    double m_inicio = -1;
    double m_caixa = 0;
    double m_peso = 0;
    bool m_manual = false;
};

// The frame layouts. Every layout carries the weight as six digits in units of 10^-decimals
// and a stability character ('S' steady, 'M' moving).
QByteArray quadro(const QString &formato, double peso, bool estavel, int decimais)
{
    // Rounded, not cut: 12.35 * 100 may land just below 1235 in binary and would lose a unit. With
    // 2 decimals 12.35 kg becomes 1235 and then "001235".
    const qint64 unidades = qint64(std::llround(peso * std::pow(10.0, decimais)));
    // The cap keeps the field six digits wide, which the fixed layouts below depend on. Negative
    // weights do not reach here, as CicloBalanca holds them at zero.
    const QByteArray digitos = QByteArray::number(std::min<qint64>(unidades, 999999)).rightJustified(6, '0');
    const char estab = estavel ? 'S' : 'M';
    // A steady 12.35 kg gives STX, "1S0", "001235", "000000", CR. The STX stands in a literal of
    // its own because a hex escape would swallow digits that follow it.
    if (formato == u"toledo") // STX, status A, stability, status C, weight, tare, CR
        return QByteArray("\x02") + '1' + estab + '0' + digitos + "000000" + '\r';
    if (formato == u"lider") // STX, weight, stability, ETX
        return QByteArray("\x02") + digitos + estab + '\x03';
    if (formato == u"digitron") // no start character: W, weight, stability, CR
        return QByteArray("W") + digitos + estab + '\r';
    // Also the result for a name not handled above; main refuses unknown names before any frame is
    // made.
    return QByteArray("\x02") + estab + digitos + '\r'; // generic: STX, stability, weight, CR
}

QByteArray lixo()
{
    auto *g = QRandomGenerator::global();
    QByteArray r;
    // 3 to 16 random bytes, to which one frame character is added below. The random ones may take
    // any value, STX and CR included.
    const int n = 3 + int(g->bounded(14));
    for (int i = 0; i < n; ++i)
        r.append(char(g->bounded(256)));
    // Sometimes a frame start without its end, sometimes an end without a start.
    if (g->bounded(2))
        r.prepend('\x02');
    else
        r.append('\r');
    return r;
}

// Ties the parts together: main fills the public fields and calls comecar(), then a timer drives
// tique(), which sends a weight or a label. In request mode weights leave from recebido() instead.
// Everything runs in one event loop, so commands can change the fields between ticks without
// locking.
class Simulador : public QObject
{
    Q_OBJECT
public:
    // Must be set before comecar(), which connects to it. This class does not delete it; in main
    // it belongs to the application object.
    Transporte *transporte = nullptr;
    QString formato = QStringLiteral("generic");
    CicloBalanca ciclo;
    int intervaloMs = 100;
    int lixoACada = 0; // every n-th frame is garbage
    // -1 means stream without being asked; otherwise the byte value, as a number, that calls for
    // one frame.
    int pedido = -1;   // request character: answer only to it
    bool congelado = false;
    // The last good weight frame, repeated while congelado is set.
    QByteArray ultimo;
    // Counts weight frames, including those replaced by garbage, but not labels or the output of
    // the "garbage" command.
    qint64 enviados = 0;

    bool leitor = false;
    QList<QByteArray> etiquetas;
    QByteArray inicio, fim;
    int intervaloEtiquetaMs = 3000;
    qsizetype proximaEtiqueta = 0;

    void comecar()
    {
        connect(transporte, &Transporte::recebido, this, &Simulador::recebido);
        connect(&m_relogio, &QTimer::timeout, this, &Simulador::tique);
        m_relogio.start(leitor ? intervaloEtiquetaMs : intervaloMs);
        // Both the cycle and the "weight" command read this clock, so it has to run before the
        // event loop delivers a tick or a control line.
        m_tempo.start();
    }

    void comando(const QString &linha)
    {
        const QStringList p = linha.simplified().split(u' ', Qt::SkipEmptyParts);
        if (p.isEmpty())
            return;
        const QString c = p.front().toLower();
        // A missing or non-numeric argument gives 0, which the branches below turn into their
        // default: "garbage" sends one piece, "drop" and "silent" last 5 s.
        const int n = p.size() > 1 ? p[1].toInt() : 0;
        if (c == u"garbage") {
            for (int i = 0; i < std::max(1, n); ++i)
                transporte->enviar(lixo());
            dizer(QStringLiteral("sent garbage"));
        } else if (c == u"freeze") {
            // Repeats the last frame sent. With --freeze from the start there is none yet, so
            // enviarPeso() builds one first and repeats that.
            congelado = true;
            dizer(QStringLiteral("weight frozen"));
        } else if (c == u"thaw") {
            congelado = false;
            dizer(QStringLiteral("weight moving again"));
        } else if (c == u"drop") {
            transporte->derrubar(n > 0 ? n : 5);
        } else if (c == u"silent") {
            // Stored as an end time, so a new "silent" replaces the old one instead of adding to
            // it. 1000LL makes the product 64-bit.
            m_caladoAte = QDateTime::currentMSecsSinceEpoch() + (n > 0 ? n : 5) * 1000LL;
            dizer(QStringLiteral("silent for %1 s").arg(n > 0 ? n : 5));
        } else if (c == u"request") {
            // "request" alone means code 5, "request 6" code 6, and "request off" goes back to
            // streaming.
            pedido = p.size() > 1 ? (p[1] == u"off" ? -1 : n) : 5;
            dizer(pedido < 0 ? QStringLiteral("streaming") : QStringLiteral("answering request %1").arg(pedido));
        } else if (c == u"weight" && p.size() > 1) {
            bool ok = false;
            const double kg = p[1].toDouble(&ok);
            // The upper limit is what six digits can hold: 9999.99 kg with 2 decimals.
            if (!ok || kg < 0 || kg > 999999 / std::pow(10.0, ciclo.decimais)) {
                dizer(QStringLiteral("weight: not a weight this scale shows: %1").arg(p[1]));
                return;
            }
            ciclo.pesar(kg, m_tempo.elapsed() / 1000.0);
            dizer(kg > 0 ? QStringLiteral("weight %1 kg put on the scale").arg(p[1]) : QStringLiteral("scale emptied"));
        } else if (c == u"cycle") {
            ciclo.voltarAoCiclo();
            dizer(QStringLiteral("random boxes again"));
        } else if (c == u"label" && p.size() > 1) {
            // Takes everything after the first space, keeping its case, but runs of spaces have
            // become one: "label AB   12" sends "AB 12".
            enviarEtiqueta(linha.simplified().section(u' ', 1).toLatin1());
        } else if (c == u"status") {
            dizer(QStringLiteral("weight %1 %2, frames %3")
                      .arg(ciclo.peso())
                      .arg(ciclo.estavel() ? "steady" : "moving")
                      .arg(enviados));
        } else if (c == u"quit") {
            QCoreApplication::quit();
        } else {
            // Also reached by "weight" or "label" without an argument.
            dizer(QStringLiteral("commands: garbage [n], freeze, thaw, drop [s], silent [s], request [code|off], "
                                 "weight KG, cycle, label TEXT, status, quit"));
        }
    }

private:
    void tique()
    {
        if (leitor) {
            // Goes round the list: three labels are sent as 0, 1, 2, 0 and so on. With an empty
            // list the timer sends nothing and labels come only from the control.
            if (!etiquetas.isEmpty())
                enviarEtiqueta(etiquetas[proximaEtiqueta++ % etiquetas.size()]);
            return;
        }
        // Advances before the checks below, so boxes keep coming and going while the scale is
        // silent or waits for a request. A reply carries the weight of the latest tick.
        ciclo.avancar(m_tempo.elapsed() / 1000.0);
        if (pedido >= 0 || QDateTime::currentMSecsSinceEpoch() < m_caladoAte)
            return;
        enviarPeso();
    }

    void enviarPeso()
    {
        if (!congelado || ultimo.isEmpty())
            ultimo = quadro(formato, ciclo.peso(), ciclo.estavel(), ciclo.decimais);
        // Counted before the test, so with a value of 5 the garbage comes in place of frames 5,
        // 10, 15. ultimo is already up to date by then and stays a good frame.
        ++enviados;
        if (lixoACada > 0 && enviados % lixoACada == 0)
            transporte->enviar(lixo());
        else
            transporte->enviar(ultimo);
    }

    void enviarEtiqueta(const QByteArray &etiqueta)
    {
        transporte->enviar(inicio + etiqueta + fim);
        dizer(QStringLiteral("label: %1").arg(QString::fromLatin1(etiqueta)));
    }

    void recebido(const QByteArray &dados)
    {
        if (leitor || pedido < 0)
            return;
        for (char c : dados) {
            // Each matching byte gets its own frame, so two requests in one read get two answers.
            // The cast matters where char is signed: byte 200 would read as -56 and not match.
            // Requests during a silence are dropped, not answered later.
            if (static_cast<unsigned char>(c) == pedido && QDateTime::currentMSecsSinceEpoch() >= m_caladoAte)
                enviarPeso();
        }
    }

    QTimer m_relogio;
    QElapsedTimer m_tempo;
    // Wall-clock milliseconds until which weight frames are held back; 0 means no silence.
    qint64 m_caladoAte = 0;
};

} // namespace

// Returns 2 for an option value or label file it cannot use and 1 when the pipe or the transport
// cannot be set up.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vordo_devsim"));
    // SIGTERM/SIGINT end the event loop through a pipe, so the pty link is removed on the way out.
    if (::pipe(g_sinal) != 0)
        return 1;
    // Installed only after the pipe exists, because the handler writes to it.
    std::signal(SIGTERM, aoSinal);
    std::signal(SIGINT, aoSinal);
    QSocketNotifier sinais(g_sinal[0], QSocketNotifier::Read);
    QObject::connect(&sinais, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Scale and barcode-reader simulator for the deboning station."));
    cli.addHelpOption();
    const QCommandLineOption optPty(QStringLiteral("pty"), QStringLiteral("Speak over a pseudo-terminal (default)."));
    const QCommandLineOption optLink(QStringLiteral("link"), QStringLiteral("Symlink to the pty's slave."),
                                     QStringLiteral("path"));
    const QCommandLineOption optTcp(QStringLiteral("tcp"), QStringLiteral("Be a TCP scale on this port (0 = any)."),
                                    QStringLiteral("port"));
    const QCommandLineOption optReader(QStringLiteral("reader"), QStringLiteral("Be a serial barcode reader."));
    const QCommandLineOption optFormat(QStringLiteral("format"),
                                       QStringLiteral("generic (default), toledo, lider, digitron."),
                                       QStringLiteral("name"), QStringLiteral("generic"));
    const QCommandLineOption optInterval(QStringLiteral("interval"), QStringLiteral("Ms between frames (100)."),
                                         QStringLiteral("ms"), QStringLiteral("100"));
    const QCommandLineOption optDecimals(QStringLiteral("decimals"), QStringLiteral("Implied decimals (2)."),
                                         QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption optMin(QStringLiteral("min"), QStringLiteral("Lightest box, kg (8)."),
                                    QStringLiteral("kg"), QStringLiteral("8"));
    const QCommandLineOption optMax(QStringLiteral("max"), QStringLiteral("Heaviest box, kg (30)."),
                                    QStringLiteral("kg"), QStringLiteral("30"));
    const QCommandLineOption optCycle(QStringLiteral("cycle"),
                                      QStringLiteral("Seconds empty,loading,steady,emptying (2,1.5,4,0.6)."),
                                      QStringLiteral("list"), QStringLiteral("2,1.5,4,0.6"));
    const QCommandLineOption optGarbage(QStringLiteral("garbage-every"),
                                        QStringLiteral("Every n-th frame is garbage (0 = never)."), QStringLiteral("n"),
                                        QStringLiteral("0"));
    const QCommandLineOption optFreeze(QStringLiteral("freeze"), QStringLiteral("Repeat the first frame forever."));
    const QCommandLineOption optDrop(QStringLiteral("drop-every"),
                                     QStringLiteral("Drop the line for 5 s every n seconds (0 = never)."),
                                     QStringLiteral("s"), QStringLiteral("0"));
    const QCommandLineOption optRequest(QStringLiteral("request"),
                                        QStringLiteral("Answer only to this request character code (e.g. 5)."),
                                        QStringLiteral("code"));
    const QCommandLineOption optLabel(QStringLiteral("label"), QStringLiteral("A label to send (repeatable)."),
                                      QStringLiteral("text"));
    const QCommandLineOption optLabels(QStringLiteral("labels"), QStringLiteral("File with one label per line."),
                                       QStringLiteral("file"));
    const QCommandLineOption optStart(QStringLiteral("start"), QStringLiteral("Reader start string (\\x02)."),
                                      QStringLiteral("text"), QStringLiteral("\\x02"));
    const QCommandLineOption optStop(QStringLiteral("stop"), QStringLiteral("Reader stop string (\\r\\n)."),
                                     QStringLiteral("text"), QStringLiteral("\\r\\n"));
    const QCommandLineOption optLabelInterval(QStringLiteral("label-interval"),
                                              QStringLiteral("Ms between labels (3000)."), QStringLiteral("ms"),
                                              QStringLiteral("3000"));
    cli.addOptions({optPty, optLink, optTcp, optReader, optFormat, optInterval, optDecimals, optMin, optMax, optCycle,
                    optGarbage, optFreeze, optDrop, optRequest, optLabel, optLabels, optStart, optStop,
                    optLabelInterval});
    cli.process(app);

    Simulador sim;
    sim.formato = cli.value(optFormat).toLower();
    if (!QStringList{"generic", "toledo", "lider", "digitron"}.contains(sim.formato)) {
        std::fprintf(stderr, "unknown format %s\n", qPrintable(sim.formato));
        return 2;
    }
    // At least 1 ms: a timer of 0 would fire on every pass of the event loop. Text that is not a
    // number converts to 0 and ends up here too.
    sim.intervaloMs = std::max(1, cli.value(optInterval).toInt());
    sim.ciclo.decimais = cli.value(optDecimals).toInt();
    sim.ciclo.minimo = cli.value(optMin).toDouble();
    // Keeps the random range from turning negative: --min 40 with the default maximum of 30 makes
    // all random boxes 40 kg.
    sim.ciclo.maximo = std::max(sim.ciclo.minimo, cli.value(optMax).toDouble());
    const QStringList fases = cli.value(optCycle).split(u',');
    // A list that does not have four items is ignored and the durations set in CicloBalanca stay.
    if (fases.size() == 4) {
        sim.ciclo.vazioS = fases[0].toDouble();
        sim.ciclo.carregandoS = fases[1].toDouble();
        sim.ciclo.estavelS = fases[2].toDouble();
        sim.ciclo.esvaziandoS = fases[3].toDouble();
    }
    sim.lixoACada = cli.value(optGarbage).toInt();
    sim.congelado = cli.isSet(optFreeze);
    // Needs the check, because converting a missing value would give 0, which is itself a valid
    // request code.
    if (cli.isSet(optRequest))
        sim.pedido = cli.value(optRequest).toInt();

    sim.leitor = cli.isSet(optReader);
    // The default is written as the four characters \x02 and becomes one byte here, just like text
    // typed on the command line.
    sim.inicio = desescapar(cli.value(optStart));
    sim.fim = desescapar(cli.value(optStop));
    sim.intervaloEtiquetaMs = std::max(10, cli.value(optLabelInterval).toInt());
    for (const QString &e : cli.values(optLabel))
        sim.etiquetas.append(e.toLatin1());
    if (cli.isSet(optLabels)) {
        QFile f(cli.value(optLabels));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
            return 2;
        }
        while (!f.atEnd()) {
            // Trimming takes off the line end and outer spaces; blank lines are skipped. These
            // labels follow the ones given with --label.
            const QByteArray linha = f.readLine().trimmed();
            if (!linha.isEmpty())
                sim.etiquetas.append(linha);
        }
    }

    if (cli.isSet(optTcp)) {
        // Owned by app, which is declared first and so destroyed last, after sim and the timers
        // that use the transport.
        auto *tcp = new TransporteTcp(quint16(cli.value(optTcp).toUInt()), &app);
        if (!tcp->ouvir())
            return 1;
        sim.transporte = tcp;
    } else {
        auto *pty = new TransportePty(cli.value(optLink), &app);
        if (!pty->abrir())
            return 1;
        sim.transporte = pty;
    }

    QTimer quedas;
    // The timer keeps running through the pause: with 20 the line is down for 5 s and up for 15.
    if (const int s = cli.value(optDrop).toInt(); s > 0) {
        QObject::connect(&quedas, &QTimer::timeout, &sim, [&sim] { sim.transporte->derrubar(5); });
        quedas.start(s * 1000);
    }

    // Control lines on stdin; a closed stdin (started in the background) just ends the control.
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &sim, [&entrada, &sim] {
        char buf[512];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf - 1);
        if (n <= 0) {
            // At end of input the descriptor stays readable, so the notifier would fire without
            // pause if left on.
            entrada.setEnabled(false);
            return;
        }
        // One read may bring several lines; they run in the order they came.
        const QStringList linhas = QString::fromLocal8Bit(buf, n).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &l : linhas)
            sim.comando(l);
    });

    sim.comecar();
    return app.exec();
}

#include "devsim.moc"
