/*
 * Queues label reads so that one caller at a time drains them in arrival order, and strips the
 * reader's framing from a packet.
 */
#include "traceability/leituraetiqueta.h"

#include "plugin/textocontrole.h"

namespace rastreio {

bool FilaLeituras::chegou(const QString &leitura)
{
    m_fila.append(leitura);
    if (m_processando)
        return false;
    m_processando = true;
    return true;
}

std::optional<QString> FilaLeituras::proxima()
{
    if (m_fila.isEmpty()) {
        // Only an empty queue frees the turn, so a read arriving mid-drain stays in line.
        m_processando = false;
        return std::nullopt;
    }
    return m_fila.takeFirst();
}

QString textoDaLeitura(const QString &pacote, const QString &inicio, const QString &fim)
{
    QString t = pacote;
    if (!inicio.isEmpty() && t.startsWith(inicio))
        t.remove(0, inicio.size());
    if (!fim.isEmpty() && t.endsWith(fim))
        t.chop(fim.size());
    return semCaracteresDeControle(t);
}

} // namespace rastreio
