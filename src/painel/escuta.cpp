/*
 * Keeps one libpq session listening and passes its notifications on as Qt signals. conectar ends
 * either with the socket watched or with the single-shot timer running; ler drains what arrives,
 * and perder drops the session and starts the timer again. m_conexao is set only while LISTEN is
 * in force.
 */
#include "painel/escuta.h"

#include <QSocketNotifier>

#include <libpq-fe.h>

#include <vector>

namespace painel {

Escuta::Escuta(Parametros parametros, QByteArray canal, QObject *parent)
    : QObject(parent), m_parametros(std::move(parametros)), m_canal(std::move(canal))
{
    m_novaTentativa.setSingleShot(true);
    m_novaTentativa.setInterval(1000);
    connect(&m_novaTentativa, &QTimer::timeout, this, &Escuta::conectar);
}

Escuta::~Escuta()
{
    // The notifier goes first, since PQfinish closes the socket it watches.
    m_vigia.reset();
    if (m_conexao)
        PQfinish(m_conexao);
}

void Escuta::iniciar()
{
    conectar();
}

void Escuta::conectar()
{
    std::vector<const char *> chaves, valores;
    for (const auto &[chave, valor] : m_parametros) {
        chaves.push_back(chave.constData());
        valores.push_back(valor.constData());
    }
    chaves.push_back(nullptr);
    valores.push_back(nullptr);
    PGconn *c = PQconnectdbParams(chaves.data(), valores.data(), 0);
    if (PQstatus(c) != CONNECTION_OK) {
        const QString motivo = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        // Of a run of failed connections only the first is announced; a successful LISTEN clears
        // the flag.
        if (!m_avisouFalha)
            emit estado(false, motivo);
        m_avisouFalha = true;
        m_novaTentativa.start();
        return;
    }
    char *canal = PQescapeIdentifier(c, m_canal.constData(), size_t(m_canal.size()));
    PGresult *r = PQexec(c, (QByteArray("LISTEN ") + canal).constData());
    PQfreemem(canal);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) {
        const QString motivo = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        emit estado(false, motivo);
        m_novaTentativa.start();
        return;
    }
    m_conexao = c;
    m_avisouFalha = false;
    m_vigia = std::make_unique<QSocketNotifier>(PQsocket(c), QSocketNotifier::Read);
    connect(m_vigia.get(), &QSocketNotifier::activated, this, &Escuta::ler);
    emit estado(true, QString());
}

void Escuta::ler()
{
    if (!m_conexao)
        return;
    if (PQconsumeInput(m_conexao) != 1 || PQstatus(m_conexao) != CONNECTION_OK) {
        perder(QString::fromUtf8(PQerrorMessage(m_conexao)).trimmed());
        return;
    }
    // One activation may bring several notifications, and those already read from the socket would
    // not wake the notifier again, so the queue is emptied here.
    while (PGnotify *n = PQnotifies(m_conexao)) {
        ++m_recebidas;
        const QByteArray payload(n->extra);
        PQfreemem(n);
        emit notificacao(payload);
    }
}

void Escuta::perder(const QString &motivo)
{
    if (m_vigia) {
        m_vigia->setEnabled(false);
        // ler calls this from the notifier's own signal; deleting the sender there would pull it
        // from under the emission, so the event loop deletes it later.
        m_vigia.release()->deleteLater();
    }
    PQfinish(m_conexao);
    m_conexao = nullptr;
    emit estado(false, motivo);
    m_novaTentativa.start();
}

} // namespace painel
