// vordo_painel: the deboning room's live board, read-only, in a browser.
#include "painel/acesso.h"
#include "painel/servidor.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Pipe from the signal handler, which writes to [1], to the event loop, which watches [0].
int g_sinal[2] = {-1, -1};

// A signal handler may call only async-signal-safe functions, which rules out Qt. write() is one
// of them, so a single byte hands the news to the event loop and the quitting happens in ordinary
// code.
void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_sinal[1], &c, 1);
}

QByteArray tokenAleatorio()
{
    QByteArray bytes(18, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    // The URL-safe alphabet without padding lets the token stand unescaped in the printed address
    // and in a Bearer header.
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

// Settles the configuration first, then listens, and only then starts the server and the event
// loop. Exit status 2 means an unusable configuration, 1 that the address or port could not be
// had; otherwise it is the event loop's own.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vordo_painel"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "The deboning room's live board (read-only). The database password comes from VORDO_PAINEL_PASSWORD; "
        "a token for --listen on another address from VORDO_PAINEL_TOKEN (a random one when unset)."));
    p.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on (127.0.0.1)."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (8470; 0 picks a free one)."),
                                  QStringLiteral("port"), QStringLiteral("8470"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Database as host[:port]/database (VORDO_PAINEL_SERVER, "
                                                   "else VORDO_DB_SERVER)."),
                                    QStringLiteral("server"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("Read-only database user (VORDO_PAINEL_USER, else vordo_painel)."),
                                  QStringLiteral("user"));
    const QCommandLineOption silence(QStringLiteral("silence"),
                                     QStringLiteral("Seconds without a weighing before a station is silent (120)."),
                                     QStringLiteral("seconds"), QStringLiteral("120"));
    p.addOptions({listen, port, server, user, silence});
    p.process(app);

    painel::Configuracao c;
    c.servidorBanco = p.value(server);
    // The option wins, then the board's own variable, then the general one. The last applies when
    // VORDO_PAINEL_SERVER is unset, not when it is set to an empty text.
    if (c.servidorBanco.isEmpty())
        c.servidorBanco = qEnvironmentVariable("VORDO_PAINEL_SERVER", qEnvironmentVariable("VORDO_DB_SERVER"));
    c.usuario = p.value(user);
    if (c.usuario.isEmpty())
        c.usuario = qEnvironmentVariable("VORDO_PAINEL_USER", QStringLiteral("vordo_painel"));
    // Taken from the environment alone; as an argument it would show in the process list.
    c.senha = qEnvironmentVariable("VORDO_PAINEL_PASSWORD");
    // toInt gives 0 for text that is not a number, and the floor covers that too: "abc" and 5 both
    // become 10, while 300 stays 300.
    c.opcoes.silencioSegundos = std::max(10, p.value(silence).toInt());
    if (c.servidorBanco.isEmpty()) {
        std::fprintf(stderr, "vordo_painel: no database: --server host:port/database or VORDO_PAINEL_SERVER\n");
        return 2;
    }

    QHostAddress endereco;
    // Only a literal address is accepted; a host name is not looked up.
    if (!endereco.setAddress(p.value(listen))) {
        std::fprintf(stderr, "vordo_painel: not an address: %s\n", qPrintable(p.value(listen)));
        return 2;
    }
    // On the loopback c.token stays empty, which decidir takes to mean that no token is asked for.
    if (painel::exigeToken(endereco)) {
        c.token = qgetenv("VORDO_PAINEL_TOKEN");
        if (c.token.isEmpty())
            c.token = tokenAleatorio();
    }

    painel::Servidor servidor(c);
    // The port returned is the one to print, since a requested 0 lets the system choose; a
    // returned 0 means failure.
    const quint16 porta = servidor.listen(endereco, quint16(p.value(port).toUInt()));
    if (porta == 0) {
        std::fprintf(stderr, "vordo_painel: cannot listen on %s port %s\n", qPrintable(endereco.toString()),
                     qPrintable(p.value(port)));
        return 1;
    }
    servidor.iniciar();

    QString host = endereco.toString();
    if (endereco.protocol() == QAbstractSocket::IPv6Protocol)
        host = u'[' + host + u']';
    QString url = QStringLiteral("http://%1:%2/").arg(host).arg(porta);
    if (!c.token.isEmpty())
        url += QStringLiteral("?token=") + QString::fromUtf8(c.token);
    QTextStream(stdout) << "vordo_painel: " << url << Qt::endl;

    // SIGTERM and SIGINT end the event loop; the figures of the run go to stderr.
    if (::pipe(g_sinal) == 0) {
        // Installed only once the pipe exists, so the handler has a descriptor to write to.
        // Without a pipe the signals keep their default action and the run ends without its
        // figures.
        std::signal(SIGTERM, aoSinal);
        std::signal(SIGINT, aoSinal);
        auto *sinal = new QSocketNotifier(g_sinal[0], QSocketNotifier::Read, &app);
        QObject::connect(sinal, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    const int status = app.exec();
    const painel::Contagem &n = servidor.contagem();
    std::fprintf(stderr,
                 "vordo_painel: notifications %lld, board reads %lld, events sent %lld (%lld bytes), most pages %d\n",
                 static_cast<long long>(n.notificacoes), static_cast<long long>(n.leituras),
                 static_cast<long long>(n.eventos), static_cast<long long>(n.bytes), n.paginasMax);
    return status;
}
