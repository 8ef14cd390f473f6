// A network label printer: listens on a TCP port (9100 by default) and appends every byte it
// receives to a file, one connection after another, the way a raw ZPL printer takes jobs.
//   vordo_impressorasim --port 9100 --out /tmp/etiquetas.zpl [--refuse]
// Prints "tcp: PORT" on stdout once listening. --refuse closes every connection at once
// without reading, a printer that is on the network but not accepting jobs. Lines on standard
// input change that while it runs: "refuse", "stall" (connections are taken and left unread, a
// paused printer) and "accept" (back to normal: what waited is printed then).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("port"), QStringLiteral("TCP port (0 = any free port)"), QStringLiteral("port"),
                      QStringLiteral("9100")});
    opcoes.addOption({QStringLiteral("out"), QStringLiteral("file the received bytes are appended to"),
                      QStringLiteral("file"), QStringLiteral("etiquetas.prn")});
    opcoes.addOption({QStringLiteral("refuse"), QStringLiteral("close every connection without reading")});
    opcoes.process(app);

    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });

    QFile saida(opcoes.value(QStringLiteral("out")));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QTextStream(stderr) << "cannot open " << saida.fileName() << '\n';
        return 1;
    }
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::Any, quint16(opcoes.value(QStringLiteral("port")).toUInt()))) {
        QTextStream(stderr) << servidor.errorString() << '\n';
        return 1;
    }
    bool recusar = opcoes.isSet(QStringLiteral("refuse"));
    QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [&] {
        while (QTcpSocket *cliente = servidor.nextPendingConnection()) {
            QObject::connect(cliente, &QTcpSocket::disconnected, cliente, &QObject::deleteLater);
            if (recusar) {
                cliente->abort();
                continue;
            }
            QObject::connect(cliente, &QTcpSocket::readyRead, cliente, [&saida, cliente] {
                saida.write(cliente->readAll());
                saida.flush();
            });
        }
    });
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, &servidor, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            entrada.setEnabled(false);
            return;
        }
        for (const QByteArray &linha : QByteArray(buf, n).split('\n')) {
            const QByteArray c = linha.trimmed();
            if (c == "refuse" || c == "accept") {
                recusar = c == "refuse";
                servidor.resumeAccepting();
            } else if (c == "stall") {
                // Connections wait in the system's queue: the client connects and sends, and
                // its bytes are read once the printer accepts again.
                servidor.pauseAccepting();
            } else {
                continue;
            }
            QTextStream(stdout) << "state: " << c << Qt::endl;
        }
    });
    QTextStream(stdout) << "tcp: " << servidor.serverPort() << Qt::endl;
    return app.exec();
}
