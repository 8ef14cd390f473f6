#pragma once

#include "painel/avisos.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QTime>

// The board's picture of one line on one date, read from the database in a few statements
// whatever the number of pages showing it, and the rules that turn rows into what the page shows.
namespace painel {

struct Tema
{
    qint64 linha = 0;
    QDate data;
    bool operator==(const Tema &o) const { return linha == o.linha && data == o.data; }
};
inline size_t qHash(const Tema &t, size_t seed = 0)
{
    return ::qHash(t.linha, seed) ^ ::qHash(t.data, seed);
}

struct Opcoes
{
    int silencioSegundos = 120; // a station with no weighing for longer is silent
    int ritmoMinutos = 5;       // weighings per minute are counted over this window
};

// What an order is to produce: an order in KG weighs its quantity and counts it in boxes of the
// order's average weight; any other unit counts boxes and weighs them at that average.
struct Planejado
{
    double caixas = 0;
    double kg = 0;
};
Planejado planejado(double quantidade, const QString &unidade, double pesoMedio);

enum class EstadoEstacao { Pesando, Parada, Silenciosa };
EstadoEstacao estadoEstacao(const QDateTime &ultimaPesagem, bool paradaAberta, const QDateTime &agora,
                            int silencioSegundos);
QString nomeEstado(EstadoEstacao e);

// The window of the quarter-hour chart: the shift running at `agora` on `data` when one is
// registered, else from the first weighing's hour to the current quarter (today) or the last
// weighing's quarter (another day). Shifts may cross midnight.
struct Turno
{
    QTime inicio;
    QTime fim;
};
struct Janela
{
    QDateTime inicio;
    QDateTime fim; // exclusive
};
Janela janelaDoGrafico(const QList<Turno> &turnos, const QDate &data, const QDateTime &agora, const QDateTime &primeira,
                       const QDateTime &ultima);

struct Quarto
{
    QDateTime inicio;
    double kg = 0;
    int caixas = 0;
};
// One entry per quarter of the window, the empty ones included; quarters outside are dropped.
QList<Quarto> serieQuartos(const Janela &janela, const QList<Quarto> &somas);

// Reads the board of `tema` (throws std::runtime_error when a statement fails).
QJsonObject lerQuadro(QSqlDatabase &db, const Tema &tema, const Memoria &memoria, const Opcoes &opcoes);

// The active lines and the database's date: what a page opened without a choice shows.
QJsonObject lerLinhas(QSqlDatabase &db);

} // namespace painel
