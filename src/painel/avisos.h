#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <deque>

// What the database's notifications tell the board beyond "something changed": the weighings a
// reversal took back (the reversal leaves no other trace) and which station's session logged a
// refused weight (the log names no station; the same session writes that station's weighings).
namespace painel {

struct Estorno
{
    qint64 id = 0;
    qint64 ordem = 0;
    int numero = 0;
    double peso = 0;
    qint64 produto = 0;
    QString estacao;
    QDateTime pesada;
    QDateTime estornada; // when the board heard of it
};

struct Aviso
{
    QString tipo; // "pesagem", "estorno", "recusa", "parada", "plano"; empty when unreadable
    int pid = 0;
    QList<QString> estacoes;
    QList<qint64> logs;
    QList<Estorno> estornos;
};

Aviso lerAviso(const QByteArray &payload, const QDateTime &agora);

// Keeps the latest reversals and the station of each logged refusal, bounded in size.
class Memoria
{
public:
    explicit Memoria(int limite = 200) : m_limite(limite) {}

    void registrar(const Aviso &aviso);

    // The latest reversals first.
    const std::deque<Estorno> &estornos() const { return m_estornos; }
    // The station whose session logged this refusal; empty when unknown.
    QString estacaoDoLog(qint64 idLog) const { return m_logs.value(idLog); }

private:
    int m_limite;
    std::deque<Estorno> m_estornos;
    QHash<int, QString> m_estacaoDoPid;
    QHash<qint64, QString> m_logs;
    std::deque<qint64> m_ordemLogs;
};

} // namespace painel
