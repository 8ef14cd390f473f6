#pragma once

#include "espera.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QTcpServer>
#include <QThread>

#include <functional>

// A network label printer in the test's own process: every connection's bytes, in order,
// with the time (ms since the printer was created) its first byte arrived.
class ImpressoraRede
{
public:
    ImpressoraRede();
    ~ImpressoraRede();
    ImpressoraRede(const ImpressoraRede &) = delete;
    ImpressoraRede &operator=(const ImpressoraRede &) = delete;
    QString porta() const; // "tcp://127.0.0.1:<port>"
    // Pumps events until `n` connections have ended, or the timeout passes.
    bool esperarTrabalhos(int n, int timeoutMs = 10000);
    // Sends a job of the test's own and pumps events until the printer has heard it to its end:
    // every connection made to the printer before it is in `trabalhos` by then. The mark itself is
    // taken off the list. A test that must show that nothing more was printed looks after this.
    bool esperarMarca(int timeoutMs = 10000);

    struct Trabalho
    {
        QByteArray dados;
        qint64 chegada = -1;
        bool fechado = false;
    };
    QList<Trabalho> trabalhos;

private:
    void publicar(qsizetype indice, const QByteArray &dados, bool fechado);

    QElapsedTimer m_relogio;
    QObject m_contexto; // the test's thread: where `trabalhos` changes
    QThread m_thread;
    struct Servico : QObject
    {
        explicit Servico(QThread *t) { moveToThread(t); }
    } m_servico{&m_thread};
    QTcpServer *m_servidor = nullptr; // on m_thread
    quint16 m_porta = 0;
    qsizetype m_conexoes = 0;              // on m_thread
    QHash<qsizetype, qsizetype> m_lugares; // connection → its place in `trabalhos`
};

QByteArray lerArquivo(const QString &caminho);

// Messages a label job showed: text, font size, alarm.
struct AvisosRegistrados
{
    struct Aviso
    {
        QString texto;
        int tamanho = 0;
        bool alarme = false;
    };
    QList<Aviso> lista;
    std::function<void(const QString &, int, bool)> coletor();
    QStringList textos() const;
};
