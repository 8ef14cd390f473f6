#pragma once

#include "traceability/validacaoetiqueta.h"

#include <QString>
#include <QStringList>

#include <optional>

// The station's label reading: the reads waiting their turn and the box label accepted for the
// weighing in progress. No widget; the station owns one and keeps only its glue.
namespace rastreio {

// Reads are processed one at a time, each once, in the order they arrived. A read arriving
// while another is processed (its messages let the reader's packets through) waits in line
// instead of being processed inside the first one or being lost.
class FilaLeituras
{
public:
    // Takes a read; true when the caller is to process the queue now (nothing was running).
    bool chegou(const QString &leitura);
    // The next read to process, or nothing: the queue is then idle again.
    std::optional<QString> proxima();
    bool processando() const { return m_processando; }
    qsizetype pendentes() const { return m_fila.size(); }

private:
    QStringList m_fila;
    bool m_processando = false;
};

// A read as it reaches the station: the reader's start and stop strings and any control
// characters (a NUL among them) taken away.
QString textoDaLeitura(const QString &pacote, const QString &inicio, const QString &fim);

class LeituraEtiqueta
{
public:
    FilaLeituras fila;

    // The box label accepted by the last read and its lot (the station's Q_LoteEntrada):
    // checked again and consumed when the weighing is written.
    QString etiquetaAceita;
    std::optional<LoteEtiqueta> loteEntrada;
    QString tipoRecepcao; // v_tipo_recepcao

    void esquecer()
    {
        etiquetaAceita.clear();
        loteEntrada.reset();
        tipoRecepcao.clear();
    }
};

} // namespace rastreio
