#include "ajudantes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

ImpressoraRede::ImpressoraRede()
{
    m_relogio.start();
    m_thread.start();
    // The server lives on its own thread, so that it reads and closes while the test's thread is
    // blocked on it (a station waits for the printer to close after each label). What it receives
    // reaches `trabalhos` on the test's thread, in order, whenever that thread runs its events.
    QMetaObject::invokeMethod(
        &m_servico,
        [this] {
            m_servidor = new QTcpServer;
            m_servidor->listen(QHostAddress::LocalHost, 0);
            m_porta = m_servidor->serverPort();
            QObject::connect(m_servidor, &QTcpServer::newConnection, m_servidor, [this] {
                while (QTcpSocket *cliente = m_servidor->nextPendingConnection()) {
                    const qsizetype indice = m_conexoes++;
                    publicar(indice, {}, false);
                    auto ler = [this, cliente, indice] { publicar(indice, cliente->readAll(), false); };
                    QObject::connect(cliente, &QTcpSocket::readyRead, cliente, ler);
                    QObject::connect(cliente, &QTcpSocket::disconnected, cliente, [this, cliente, indice] {
                        publicar(indice, cliente->readAll(), true);
                        cliente->deleteLater();
                    });
                    ler();
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

ImpressoraRede::~ImpressoraRede()
{
    QMetaObject::invokeMethod(
        &m_servico, [this] { delete m_servidor; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ImpressoraRede::publicar(qsizetype indice, const QByteArray &dados, bool fechado)
{
    const qint64 agora = m_relogio.elapsed();
    QMetaObject::invokeMethod(
        &m_contexto,
        [this, indice, dados, fechado, agora] {
            // A connection takes the next place of `trabalhos` when it is first heard of here (after
            // a clear() of the list too), as it would on the test's own thread.
            auto lugar = m_lugares.find(indice);
            if (lugar == m_lugares.end() || *lugar >= trabalhos.size()) {
                lugar = m_lugares.insert(indice, trabalhos.size());
                trabalhos.append(Trabalho{});
            }
            Trabalho &t = trabalhos[*lugar];
            if (!dados.isEmpty() && t.chegada < 0)
                t.chegada = agora;
            t.dados += dados;
            t.fechado = t.fechado || fechado;
        },
        Qt::QueuedConnection);
}

QString ImpressoraRede::porta() const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(m_porta);
}

bool ImpressoraRede::esperarTrabalhos(int n, int timeoutMs)
{
    return esperar(
        [&] {
            int fechados = 0;
            for (const Trabalho &t : trabalhos)
                fechados += t.fechado;
            return fechados >= n;
        },
        timeoutMs);
}

bool ImpressoraRede::esperarMarca(int timeoutMs)
{
    static const QByteArray kMarca = QByteArrayLiteral("-- marca do teste --");
    QTcpSocket marca;
    marca.connectToHost(QHostAddress::LocalHost, m_porta);
    if (!marca.waitForConnected(timeoutMs))
        return false;
    marca.write(kMarca);
    marca.disconnectFromHost();
    if (marca.state() != QAbstractSocket::UnconnectedState && !marca.waitForDisconnected(timeoutMs))
        return false;
    const auto lugar = [this] {
        for (qsizetype i = 0; i < trabalhos.size(); ++i)
            if (trabalhos[i].fechado && trabalhos[i].dados == kMarca)
                return i;
        return qsizetype(-1);
    };
    if (!esperar([&] { return lugar() >= 0; }, timeoutMs))
        return false;
    // Off the list, and the places of the connections heard after it move up one.
    const qsizetype feito = lugar();
    trabalhos.removeAt(feito);
    for (auto it = m_lugares.begin(); it != m_lugares.end();) {
        if (*it == feito) {
            it = m_lugares.erase(it);
            continue;
        }
        if (*it > feito)
            --*it;
        ++it;
    }
    return true;
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::function<void(const QString &, int, bool)> AvisosRegistrados::coletor()
{
    return [this](const QString &texto, int tamanho, bool alarme) { lista.append({texto, tamanho, alarme}); };
}

QStringList AvisosRegistrados::textos() const
{
    QStringList t;
    for (const Aviso &a : lista)
        t << a.texto;
    return t;
}
