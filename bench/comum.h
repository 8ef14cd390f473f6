#pragma once
// What the benchmarks share: their settings, their connection, a network label printer, the
// percentiles they print and the statements the server counted.

#include "plugin/database.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

inline QString ambiente(const char *nome, const QString &padrao)
{
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? padrao : v;
}

// VORDO_BENCH_HOST (127.0.0.1), VORDO_BENCH_PORT (5432), VORDO_BENCH_DB (vordo_demo),
// VORDO_BENCH_USER (operador), VORDO_BENCH_PASSWORD (operador).
inline void definirConexao(Database &db)
{
    db.setParams({QStringLiteral("SERVER NAME=%1:%2/%3")
                      .arg(ambiente("VORDO_BENCH_HOST", QStringLiteral("127.0.0.1")),
                           ambiente("VORDO_BENCH_PORT", QStringLiteral("5432")),
                           ambiente("VORDO_BENCH_DB", QStringLiteral("vordo_demo"))),
                  QStringLiteral("USER NAME=") + ambiente("VORDO_BENCH_USER", QStringLiteral("operador")),
                  QStringLiteral("PASSWORD=") + ambiente("VORDO_BENCH_PASSWORD", QStringLiteral("operador"))});
}

// The load average over 1, 5 and 15 minutes, as /proc/loadavg gives it: printed beside every
// figure, since this machine is shared.
inline QString carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// The resident set of this process in kB (VmRSS).
inline long rssKb()
{
    // /proc files tell a size of 0, so QFile::atEnd() is true before the first read: read it whole.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The bytes malloc holds for the program (not what it keeps free nor what it never gave back), in
// kB: beside the resident set, it tells a growing heap from a fragmented one.
inline long heapEmUsoKb()
{
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

// CPU time of the calling thread so far, in ms: what the UI thread itself spent, whatever else
// runs on the machine.
inline double cpuThreadMs()
{
    rusage uso{};
    getrusage(RUSAGE_THREAD, &uso);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

// Median and 99th percentile of the samples (sorted in place).
struct Percentis
{
    double mediana = 0, p99 = 0;
};
inline Percentis percentis(std::vector<double> &amostras)
{
    if (amostras.empty())
        return {};
    std::sort(amostras.begin(), amostras.end());
    return {amostras[amostras.size() / 2],
            amostras[std::min(amostras.size() - 1, size_t(double(amostras.size()) * 0.99))]};
}

// A network label printer that takes every connection and reads it to the end, on its own thread.
class Impressora : public QThread
{
public:
    std::atomic<quint16> porta{0};
    std::atomic<qint64> bytes{0};
    std::atomic<int> trabalhos{0};
    std::atomic<bool> fim{false};

    // Starts it and waits until it listens: "tcp://127.0.0.1:<port>".
    QString iniciar()
    {
        start();
        while (porta.load() == 0)
            QThread::msleep(1);
        return QStringLiteral("tcp://127.0.0.1:%1").arg(porta.load());
    }
    ~Impressora() override
    {
        fim = true;
        wait();
    }

protected:
    void run() override
    {
        QTcpServer servidor;
        servidor.listen(QHostAddress::LocalHost, 0);
        porta = servidor.serverPort();
        while (!fim.load()) {
            if (!servidor.waitForNewConnection(50))
                continue;
            while (QTcpSocket *s = servidor.nextPendingConnection()) {
                while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(1000))
                    bytes += s->readAll().size();
                bytes += s->readAll().size();
                ++trabalhos;
                delete s;
            }
        }
    }
};

// What the server saw of this database between two readings: the statements it executed
// (pg_stat_statements, when the cluster loads it and the database has the extension) and the
// round trips (the queries this session sent, from the server log in VORDO_BENCH_SERVER_LOG
// when the cluster logs every statement of the benchmark's role) and the transactions that
// wrote (transaction ids handed out: a commit that must reach the disk), on a cluster where only
// the benchmark writes. -1: not available.
class ContagemServidor
{
public:
    explicit ContagemServidor(Database &db) : m_db(db)
    {
        m_log = ambiente("VORDO_BENCH_SERVER_LOG", QString());
        Query pid(m_db, QStringLiteral("SELECT pg_backend_pid() AS pid"));
        if (pid.first())
            m_marca = QStringLiteral("[%1] LOG:  statement: ").arg(pid.integer(QStringLiteral("pid"))).toUtf8();
    }

    void marcar()
    {
        m_xids = xids();
        m_comandos = comandos();
        m_posicaoLog = QFile(m_log).size();
    }
    // Read after comandosDesde(), whose reading writes nothing.
    double escritasDesde() const
    {
        const double agora = xids();
        return agora < 0 || m_xids < 0 ? -1 : agora - m_xids;
    }
    // Statements and round trips since marcar(), without the readings' own.
    double comandosDesde() const
    {
        const double agora = comandos();
        return agora < 0 || m_comandos < 0 ? -1 : agora - m_comandos - 1;
    }
    double idasDesde() const
    {
        QFile f(m_log);
        if (m_log.isEmpty() || !f.open(QIODevice::ReadOnly))
            return -1;
        f.seek(m_posicaoLog);
        double n = 0;
        while (!f.atEnd())
            if (f.readLine().contains(m_marca))
                ++n;
        return n;
    }

private:
    double xids() const
    {
        try {
            Query q(m_db, QStringLiteral("SELECT pg_snapshot_xmax(pg_current_snapshot())::text::float8 AS n"));
            return q.first() ? q.num(QStringLiteral("n")) : -1;
        } catch (const DbError &) {
            return -1;
        }
    }
    double comandos() const
    {
        try {
            Query q(m_db, QStringLiteral("SELECT sum(calls)::float8 AS n FROM pg_stat_statements s "
                                         "JOIN pg_database d ON d.oid = s.dbid WHERE d.datname = current_database()"));
            return q.first() ? q.num(QStringLiteral("n")) : -1;
        } catch (const DbError &) {
            return -1;
        }
    }

    Database &m_db;
    QString m_log;
    QByteArray m_marca;
    double m_comandos = -1;
    double m_xids = -1;
    qint64 m_posicaoLog = 0;
};

} // namespace bench
