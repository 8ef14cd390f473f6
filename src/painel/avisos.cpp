/*
 * Turns a notification's JSON into an Aviso and folds successive ones into a bounded memory.
 * Arrival order matters in registrar: a refusal gets the station last learned for its pid, so that
 * session must have named a station earlier or in the same notification.
 */
#include "painel/avisos.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace painel {

namespace {

QDateTime dataHora(const QJsonValue &v)
{
    return QDateTime::fromString(v.toString(), Qt::ISODate);
}

} // namespace

Aviso lerAviso(const QByteArray &payload, const QDateTime &agora)
{
    Aviso aviso;
    // Unreadable JSON gives an empty object, so each field falls to its default (empty tipo, pid
    // 0) and no error is raised.
    const QJsonObject o = QJsonDocument::fromJson(payload).object();
    aviso.tipo = o.value(QLatin1String("t")).toString();
    aviso.pid = o.value(QLatin1String("pid")).toInt();
    for (const QJsonValue &e : o.value(QLatin1String("estacoes")).toArray())
        if (e.isString())
            aviso.estacoes << e.toString();
    for (const QJsonValue &l : o.value(QLatin1String("logs")).toArray())
        aviso.logs << l.toInteger();
    for (const QJsonValue &v : o.value(QLatin1String("pesagens")).toArray()) {
        const QJsonObject p = v.toObject();
        Estorno e;
        e.id = p.value(QLatin1String("id")).toInteger();
        e.ordem = p.value(QLatin1String("ordem")).toInteger();
        e.numero = p.value(QLatin1String("numero")).toInt();
        e.peso = p.value(QLatin1String("peso")).toDouble();
        e.produto = p.value(QLatin1String("produto")).toInteger();
        e.estacao = p.value(QLatin1String("estacao")).toString();
        e.pesada = dataHora(p.value(QLatin1String("pesada")));
        e.estornada = agora;
        aviso.estornos << e;
    }
    return aviso;
}

void Memoria::registrar(const Aviso &aviso)
{
    // A session writes for one station at a time: the last station it wrote for is its own.
    if (aviso.pid != 0 && aviso.estacoes.size() == 1)
        m_estacaoDoPid.insert(aviso.pid, aviso.estacoes.first());
    if (aviso.tipo == QLatin1String("recusa")) {
        const QString estacao = m_estacaoDoPid.value(aviso.pid);
        for (qint64 id : aviso.logs) {
            m_logs.insert(id, estacao);
            m_ordemLogs.push_back(id);
        }
        // The hash has no order of its own; m_ordemLogs keeps the arrival order so that the oldest
        // refusals go first.
        while (qsizetype(m_ordemLogs.size()) > m_limite) {
            m_logs.remove(m_ordemLogs.front());
            m_ordemLogs.pop_front();
        }
    }
    for (const Estorno &e : aviso.estornos) {
        m_estornos.push_front(e);
        if (qsizetype(m_estornos.size()) > m_limite)
            m_estornos.pop_back();
    }
    // With the default limit of 200, the 801st pid empties the map. A refusal from a session not
    // heard again since then is stored with an empty station.
    if (m_estacaoDoPid.size() > m_limite * 4)
        m_estacaoDoPid.clear();
}

} // namespace painel
