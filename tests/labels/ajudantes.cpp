#include "ajudantes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

ImpressoraRede::ImpressoraRede()
{
    m_relogio.start();
    m_servidor.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
        while (QTcpSocket *cliente = m_servidor.nextPendingConnection()) {
            const qsizetype indice = trabalhos.size();
            trabalhos.append(Trabalho{});
            auto ler = [this, cliente, indice] {
                const QByteArray dados = cliente->readAll();
                if (!dados.isEmpty() && trabalhos[indice].chegada < 0)
                    trabalhos[indice].chegada = m_relogio.elapsed();
                trabalhos[indice].dados += dados;
            };
            QObject::connect(cliente, &QTcpSocket::readyRead, cliente, ler);
            QObject::connect(cliente, &QTcpSocket::disconnected, cliente, [this, cliente, indice, ler] {
                ler();
                trabalhos[indice].fechado = true;
                cliente->deleteLater();
            });
            ler();
        }
    });
}

QString ImpressoraRede::porta() const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(m_servidor.serverPort());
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
