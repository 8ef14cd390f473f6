/*
 * Reads the board's content from the database and returns it as JSON: lerLinhas gives the lines to
 * choose from, lerQuadro the state of one line on one date. lerQuadro runs its statements one
 * after another on the caller's session and gathers their rows in a map keyed by station name,
 * adding the reversals that only Memoria knows. The helpers for planned amounts, station state and
 * chart take the time as an argument and touch no database. A failing statement throws
 * std::runtime_error, so a half-filled board is not returned.
 */
#include "painel/quadro.h"

#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <stdexcept>

namespace painel {

namespace {

// The orders of the line's production tables for the date, what each is to produce and what it
// weighed (the running totals the weighings' triggers keep, at every location).
const char *const kSqlOrdens = R"SQL(SELECT o.id_ordem_producao, o.situacao, t.id_tabela_pcp, t.descricao AS tabela,
       pr.codigo_produto, pr.descricao AS produto, coalesce(o.quantidade, 0) AS quantidade,
       upper(coalesce(o.codigo_unidade_medida, 'UN')) AS unidade,
       coalesce(nullif(CASE WHEN o.id_recepcao_item_rastreado IS NOT NULL
                            THEN (SELECT avg(l.peso) FROM vordo_pcp.lote_entrada l
                                   WHERE l.sequencial_produto = o.sequencial_produto
                                     AND l.id_rastreio_origem = o.id_recepcao_item_rastreado)
                            ELSE pr.peso_bruto END, 0), 1) AS peso_medio,
       coalesce(w.caixas, 0) AS caixas, coalesce(w.kg, 0) AS kg,
       (SELECT h.situacao FROM vordo_pcp.historico_horas_tabela_pcp h
         WHERE h.id_tabela_pcp = t.id_tabela_pcp AND h.data_fim IS NULL) AS situacao_tabela
  FROM vordo_pcp.ordem_producao o
  JOIN vordo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
  LEFT JOIN vordo_ven.produto pr ON pr.sequencial_produto = o.sequencial_produto
  LEFT JOIN (SELECT id_ordem_producao, sum(quantidade) AS caixas, sum(peso) AS kg
               FROM vordo_pec.pesagem_desossa_total GROUP BY id_ordem_producao) w
         ON w.id_ordem_producao = o.id_ordem_producao
 WHERE t.id_linha_producao = :linha AND t.data_programacao = :data
 ORDER BY t.prioridade, t.id_tabela_pcp, pr.codigo_produto, o.id_ordem_producao)SQL";

// Per station and quarter hour, what the line's orders of the date weighed; the recent ones per
// order and station for the weighings per minute.
const char *const kSqlQuartos = R"SQL(SELECT coalesce(p.nome_terminal, '') AS estacao, p.id_ordem_producao,
       date_bin('15 minutes', p.data_movimento, TIMESTAMP '2000-01-01') AS quarto,
       count(*) AS caixas, sum(p.peso) AS kg, count(*) FILTER (WHERE p.data_movimento >= :desde) AS recentes
  FROM vordo_pec.pesagem_desossa p
  JOIN vordo_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
  JOIN vordo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
 WHERE t.id_linha_producao = :linha AND t.data_programacao = :data
 GROUP BY 1, 2, 3)SQL";

// Each station's latest weighing on the line's orders of the date.
const char *const kSqlUltimas = R"SQL(SELECT DISTINCT ON (coalesce(p.nome_terminal, ''))
       coalesce(p.nome_terminal, '') AS estacao, p.id_pesagem_desossa, p.id_ordem_producao, p.numero, p.peso,
       p.data_movimento, pr.codigo_produto, pr.descricao AS produto
  FROM vordo_pec.pesagem_desossa p
  JOIN vordo_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
  JOIN vordo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
  LEFT JOIN vordo_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
 WHERE t.id_linha_producao = :linha AND t.data_programacao = :data
 ORDER BY coalesce(p.nome_terminal, ''), p.id_pesagem_desossa DESC)SQL";

// Each station's latest stoppage on the line that began on the date, open or told.
const char *const kSqlParadas = R"SQL(SELECT DISTINCT ON (c.estacao_trabalho) c.estacao_trabalho, c.data_hora_inicio,
       c.data_hora_final, cat.descricao AS categoria, m.descricao AS motivo
  FROM vordo_pcp.controle_parada_producao c
  LEFT JOIN vordo_pcp.categoria_parada_motivo m ON m.id_categoria_parada_motivo = c.id_categoria_parada_motivo
  LEFT JOIN vordo_pcp.categoria_parada cat ON cat.id_categoria_parada = m.id_categoria_parada
 WHERE c.id_linha_producao = :linha AND c.data_hora_inicio >= :inicio AND c.data_hora_inicio < :fim
 ORDER BY c.estacao_trabalho, c.data_hora_final IS NULL DESC, c.data_hora_inicio DESC)SQL";

// The latest refused or released weights logged on the line's orders of the date.
const char *const kSqlRecusas =
    R"SQL(SELECT l.id_pesagem_desossa_log, l.id_ordem_producao, l.data, l.username, l.descricao
  FROM vordo_pec.pesagem_desossa_log l
  JOIN vordo_pcp.ordem_producao o ON o.id_ordem_producao = l.id_ordem_producao
  JOIN vordo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
 WHERE t.id_linha_producao = :linha AND t.data_programacao = :data AND l.liberacao = 1
 ORDER BY l.id_pesagem_desossa_log DESC
 LIMIT 30)SQL";

// Shifts belong to a company, so the line leads to them through its company's code. They are times
// of day without a date; janelaDoGrafico gives them one.
const char *const kSqlTurnos = R"SQL(SELECT tu.hora_inicio, tu.hora_fim
  FROM vordo_pcp.turno tu
  JOIN vordo_pcp.linha_producao l ON l.codigo_empresa = tu.codigo_empresa
 WHERE l.id_linha_producao = :linha
 ORDER BY tu.hora_inicio)SQL";

// The ids come as the text of one array literal, such as {12,57}, so a single bound value serves
// whatever number of products.
const char *const kSqlProdutos = R"SQL(SELECT sequencial_produto, codigo_produto, descricao
  FROM vordo_ven.produto WHERE sequencial_produto = ANY (CAST(:produtos AS bigint[])))SQL";

// The server's local time in whole seconds. Silence, open stoppages and the recent pace are
// measured against it, so a board machine with a different clock does not distort them.
const char *const kSqlAgora = "SELECT localtimestamp(0) AS agora";

const char *const kSqlLinhas = R"SQL(SELECT id_linha_producao, descricao, current_date AS hoje
  FROM vordo_pcp.linha_producao
 WHERE ativa = 1 AND tipo_processo IN ('D', 'T', 'I', 'M')
 ORDER BY id_linha_producao)SQL";

// Prepares, binds and runs one statement, throwing the driver's message if preparing or running
// fails. Names are given without the colon: "linha" fills :linha.
QSqlQuery executar(QSqlDatabase &db, const char *sql, const QList<QPair<QString, QVariant>> &valores)
{
    // Not forward-only: the driver then reads the whole result at once, and the next statement
    // on the session can run while this one is still being read.
    QSqlQuery q(db);
    if (!q.prepare(QString::fromUtf8(sql)))
        throw std::runtime_error(q.lastError().text().toStdString());
    for (const auto &[nome, valor] : valores)
        q.bindValue(u':' + nome, valor);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q;
}

// An invalid time, such as an SQL null, reaches the page as an empty string.
QString texto(const QDateTime &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Three decimals are grams when the value is in kg. Rounding also sheds the tails of binary sums:
// 0.1 + 0.2 is held as 0.30000000000000004 and leaves as 0.3.
double arredondar3(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

// Gathers what the separate statements tell of one station. An entry is made when a row first
// names the station, so the defaults stand for "nothing known": a station with just a stoppage
// keeps an invalid ultimaHora and zero totals.
struct Estacao
{
    QJsonObject ultima;
    QDateTime ultimaHora;
    QJsonObject parada;
    bool paradaAberta = false;
    // Weighings within the last ritmoMinutos, summed over the station's orders and quarters;
    // lerQuadro divides them into a pace at the end.
    int recentes = 0;
    int caixas = 0;
    double kg = 0;
    // At most five: refusals are put in first, and reversals take the places left.
    QJsonArray eventos;
};

} // namespace

// The unit tells which figure was ordered, and the average weight gives the other. With an average
// of 25, 500 KG becomes 20 boxes and 500 kg; 20 in any other unit becomes the same pair.
Planejado planejado(double quantidade, const QString &unidade, double pesoMedio)
{
    // A zero or negative average counts as 1, which also keeps the division below from dividing by
    // zero.
    const double b = pesoMedio > 0 ? pesoMedio : 1;
    if (unidade.compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0)
        return {arredondar3(quantidade / b), arredondar3(quantidade)};
    return {arredondar3(quantidade), arredondar3(quantidade * b)};
}

// An open stoppage outranks a recent weighing. Otherwise the limit is inclusive: with 120 seconds,
// a weighing 120 seconds old still counts as weighing and one of 121 is silent. A station that has
// not weighed is silent, and a weighing dated after agora counts as recent.
EstadoEstacao estadoEstacao(const QDateTime &ultimaPesagem, bool paradaAberta, const QDateTime &agora,
                            int silencioSegundos)
{
    if (paradaAberta)
        return EstadoEstacao::Parada;
    if (ultimaPesagem.isValid() && ultimaPesagem.secsTo(agora) <= silencioSegundos)
        return EstadoEstacao::Pesando;
    return EstadoEstacao::Silenciosa;
}

QString nomeEstado(EstadoEstacao e)
{
    // There is no default case, so a compiler can warn when a new enumerator is left out;
    // Silenciosa leaves the switch and is named below.
    switch (e) {
    case EstadoEstacao::Pesando:
        return QStringLiteral("pesando");
    case EstadoEstacao::Parada:
        return QStringLiteral("parada");
    case EstadoEstacao::Silenciosa:
        break;
    }
    return QStringLiteral("silenciosa");
}

namespace {

// Integer division cuts to the quarter: minute 44 gives 44 / 15 = 2, then 2 * 15 = 30. The result
// falls on the same boundaries as the date_bin of kSqlQuartos, whose origin is a midnight.
QDateTime inicioDoQuarto(const QDateTime &d)
{
    const QTime t = d.time();
    return QDateTime(d.date(), QTime(t.hour(), t.minute() / 15 * 15));
}

} // namespace

// Chooses the span of the chart, from inicio up to but not including fim. A shift running at agora
// decides it when the date is today or yesterday; otherwise the date's weighings do. primeira and
// ultima may be invalid when nothing was weighed.
Janela janelaDoGrafico(const QList<Turno> &turnos, const QDate &data, const QDateTime &agora, const QDateTime &primeira,
                       const QDateTime &ultima)
{
    if (agora.date() == data || (agora.date() == data.addDays(1))) {
        for (const Turno &t : turnos) {
            // Yesterday's start is tried too, for a shift that began before midnight. At 02:00 on
            // the 10th, a shift from 22:00 to 06:00 is found as the one begun on the 9th; the one
            // starting on the 10th has not begun yet.
            for (int dia = -1; dia <= 0; ++dia) {
                const QDateTime inicio(agora.date().addDays(dia), t.inicio);
                QDateTime fim(inicio.date(), t.fim);
                // An end that is not after the start belongs to the next day, so equal times make
                // a shift of 24 hours.
                if (fim <= inicio)
                    fim = fim.addDays(1);
                if (inicio <= agora && agora < fim)
                    return {inicio, fim};
            }
        }
    }
    // Without a shift: the date itself, from the hour of its first weighing to the current
    // quarter (today) or to its last weighing's quarter.
    const bool hoje = agora.date() == data;
    const QDateTime meiaNoite(data, QTime(0, 0));
    // Provisional start: the current hour today, midnight on another date. It stands if there is
    // no weighing to correct it.
    QDateTime inicio = hoje ? QDateTime(data, QTime(agora.time().hour(), 0)) : meiaNoite;
    // Today the first weighing can only move the start back: at 10:20, a first quarter of 07:15
    // turns 10:00 into 07:00. On another date it replaces midnight. Weighings from before the
    // date's midnight are ignored.
    if (primeira.isValid() && primeira >= meiaNoite && (!hoje || primeira < inicio))
        inicio = QDateTime(data, QTime(primeira.time().hour(), 0));
    // On another date without a usable last weighing the start itself is taken, which leaves a
    // chart of one quarter.
    const QDateTime ultimo = hoje ? agora : (ultima.isValid() && ultima >= inicio ? ultima : inicio);
    // The quarter in progress is included whole: 10:20 falls in 10:15, so the chart ends at 10:30.
    // It never passes the date's closing midnight, even if weighings of its orders do.
    const QDateTime fim = std::min(inicioDoQuarto(ultimo).addSecs(15 * 60), meiaNoite.addDays(1));
    return {inicio, fim};
}

// Lays out every quarter of the window with zeros, then adds the sums to them, so a pause in the
// weighing shows as empty quarters instead of missing ones. Several sums may share a quarter,
// since the query splits them by station and order.
QList<Quarto> serieQuartos(const Janela &janela, const QList<Quarto> &somas)
{
    QList<Quarto> serie;
    QMap<QDateTime, qsizetype> indice;
    // The limit of 24 * 4 = 96 quarters holds the series to one day whatever the window.
    for (QDateTime q = janela.inicio; q < janela.fim && serie.size() < 24 * 4; q = q.addSecs(15 * 60)) {
        indice.insert(q, serie.size());
        serie.append(Quarto{q, 0, 0});
    }
    for (const Quarto &s : somas) {
        // A sum whose quarter has no place in the window is left out of the chart; the stations'
        // totals still count it.
        const auto i = indice.constFind(inicioDoQuarto(s.inicio));
        if (i == indice.constEnd())
            continue;
        serie[*i].kg += s.kg;
        serie[*i].caixas += s.caixas;
    }
    // Rounded once the sums are complete, so that the rounding of the parts does not add up.
    for (Quarto &q : serie)
        q.kg = arredondar3(q.kg);
    return serie;
}

QJsonObject lerLinhas(QSqlDatabase &db)
{
    QSqlQuery q = executar(db, kSqlLinhas, {});
    QJsonArray linhas;
    QString hoje;
    while (q.next()) {
        linhas.append(QJsonObject{{QStringLiteral("id"), q.value(0).toLongLong()},
                                  {QStringLiteral("descricao"), q.value(1).toString()}});
        // Each row repeats the server's date, so one statement brings both; without an active line
        // it stays empty.
        hoje = q.value(2).toDate().toString(Qt::ISODate);
    }
    return {{QStringLiteral("linhas"), linhas}, {QStringLiteral("hoje"), hoje}};
}

// The order of the steps matters: the orders come first because their ids select the reversals,
// the quarters before the orders are written out because they give the pace, and the stations are
// listed only after refusals and reversals have been added to them. Memoria has to be fed
// beforehand through registrar; here it is only read.
QJsonObject lerQuadro(QSqlDatabase &db, const Tema &tema, const Memoria &memoria, const Opcoes &opcoes)
{
    QSqlQuery agoraQ = executar(db, kSqlAgora, {});
    // The local clock serves only if the statement returns no row.
    const QDateTime agora = agoraQ.next() ? agoraQ.value(0).toDateTime() : QDateTime::currentDateTime();
    const QVariant linha = tema.linha;
    const QVariant data = tema.data;

    // Orders.
    QJsonArray ordens;
    // Memoria keeps reversals without regard to line or date; this set picks those of the board
    // being read.
    QSet<qint64> ordensDaLinha;
    QHash<qint64, int> recentesDaOrdem;
    double totalKg = 0;
    qint64 totalCaixas = 0;
    QSqlQuery q = executar(db, kSqlOrdens, {{QStringLiteral("linha"), linha}, {QStringLiteral("data"), data}});
    // Holds an order's JSON, in the query's order, until the quarters have told its pace; the id
    // beside it spares reading it back from the JSON.
    struct Linha
    {
        QJsonObject o;
        qint64 id;
    };
    QList<Linha> linhasOrdem;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        ordensDaLinha.insert(id);
        const Planejado p = planejado(q.value(6).toDouble(), q.value(7).toString(), q.value(8).toDouble());
        const qint64 caixas = q.value(9).toLongLong();
        const double kg = q.value(10).toDouble();
        // The room's totals come from the running totals per order, whereas the stations' totals
        // below are summed from the weighings themselves.
        totalCaixas += caixas;
        totalKg += kg;
        // Null when the table has no open history row; it then reads as an empty string and
        // tabelaAtiva is false.
        const QString situacaoTabela = q.value(11).toString();
        linhasOrdem.append({QJsonObject{
                                {QStringLiteral("id"), id},
                                {QStringLiteral("aberta"), q.value(1).toString() == QLatin1String("P")},
                                {QStringLiteral("tabela"), q.value(3).toString()},
                                {QStringLiteral("idTabela"), q.value(2).toLongLong()},
                                {QStringLiteral("produto"), q.value(4).toString()},
                                {QStringLiteral("descricao"), q.value(5).toString()},
                                {QStringLiteral("unidade"), q.value(7).toString()},
                                {QStringLiteral("caixasPlanejadas"), p.caixas},
                                {QStringLiteral("kgPlanejados"), p.kg},
                                {QStringLiteral("caixas"), caixas},
                                {QStringLiteral("kg"), arredondar3(kg)},
                                {QStringLiteral("tabelaAtiva"),
                                 situacaoTabela == QLatin1String("A") || situacaoTabela == QLatin1String("E")},
                            },
                            id});
    }

    // Quarters, stations' totals and the recent pace.
    QMap<QString, Estacao> estacoes;
    QList<Quarto> somas;
    QDateTime primeira, ultima;
    // With ritmoMinutos at 10 and agora at 10:20, weighings from 10:10 on are recent. The same
    // number divides the paces below, so it has to be above zero.
    const QDateTime desde = agora.addSecs(-60 * opcoes.ritmoMinutos);
    q = executar(db, kSqlQuartos,
                 {{QStringLiteral("desde"), desde}, {QStringLiteral("linha"), linha}, {QStringLiteral("data"), data}});
    while (q.next()) {
        // The first mention creates the station. Weighings without a terminal name share the entry
        // with the empty name.
        Estacao &e = estacoes[q.value(0).toString()];
        const QDateTime quarto = q.value(2).toDateTime();
        const int caixas = q.value(3).toInt();
        const double kg = q.value(4).toDouble();
        const int recentes = q.value(5).toInt();
        e.caixas += caixas;
        e.kg += kg;
        e.recentes += recentes;
        // The query splits an order by station and quarter, so its recent weighings are added up
        // again across those rows.
        recentesDaOrdem[q.value(1).toLongLong()] += recentes;
        somas.append(Quarto{quarto, kg, caixas});
        // Weighings dated the day before (before the production day's start hour) stay off the chart.
        if (quarto >= QDateTime(tema.data, QTime(0, 0)) && (!primeira.isValid() || quarto < primeira))
            primeira = quarto;
        // Not held to the date as primeira is: weighings after midnight may push it on, and
        // janelaDoGrafico caps the end.
        if (!ultima.isValid() || quarto > ultima)
            ultima = quarto;
    }
    for (Linha &l : linhasOrdem) {
        // An order without weighings reads 0 from the hash. Thirty recent weighings over 10
        // minutes give 3.0.
        l.o.insert(QStringLiteral("porMinuto"), double(recentesDaOrdem.value(l.id)) / opcoes.ritmoMinutos);
        ordens.append(l.o);
    }

    q = executar(db, kSqlUltimas, {{QStringLiteral("linha"), linha}, {QStringLiteral("data"), data}});
    while (q.next()) {
        Estacao &e = estacoes[q.value(0).toString()];
        // DISTINCT ON returns one row per station, the one with the highest weighing id, so it is
        // simply assigned.
        e.ultimaHora = q.value(5).toDateTime();
        e.ultima = QJsonObject{
            {QStringLiteral("id"), q.value(1).toLongLong()},     {QStringLiteral("ordem"), q.value(2).toLongLong()},
            {QStringLiteral("numero"), q.value(3).toInt()},      {QStringLiteral("peso"), q.value(4).toDouble()},
            {QStringLiteral("hora"), texto(e.ultimaHora)},       {QStringLiteral("produto"), q.value(6).toString()},
            {QStringLiteral("descricao"), q.value(7).toString()}};
    }

    q = executar(db, kSqlParadas,
                 {{QStringLiteral("linha"), linha},
                  {QStringLiteral("inicio"), QDateTime(tema.data, QTime(0, 0))},
                  {QStringLiteral("fim"), QDateTime(tema.data.addDays(1), QTime(0, 0))}});
    while (q.next()) {
        Estacao &e = estacoes[q.value(0).toString()];
        const QDateTime inicio = q.value(1).toDateTime();
        const QDateTime fim = q.value(2).toDateTime();
        // A null end means still open. The query puts open stoppages ahead of ended ones, so one
        // open since 08:00 is shown even if another began at 09:00 and has ended. While open, its
        // seconds run up to agora.
        e.paradaAberta = !fim.isValid();
        e.parada = QJsonObject{{QStringLiteral("inicio"), texto(inicio)},
                               {QStringLiteral("fim"), texto(fim)},
                               {QStringLiteral("aberta"), e.paradaAberta},
                               {QStringLiteral("segundos"), inicio.secsTo(fim.isValid() ? fim : agora)},
                               {QStringLiteral("categoria"), q.value(3).toString()},
                               {QStringLiteral("motivo"), q.value(4).toString()}};
    }

    // Refusals and reversals: the room's latest, and each under its station when known.
    QJsonArray eventos;
    q = executar(db, kSqlRecusas, {{QStringLiteral("linha"), linha}, {QStringLiteral("data"), data}});
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Empty when Memoria holds no station for the refusal, for instance one logged before the
        // board started. It is then listed for the room but under no station.
        const QString estacao = memoria.estacaoDoLog(id);
        const QJsonObject ev{{QStringLiteral("tipo"), QStringLiteral("recusa")},
                             {QStringLiteral("id"), id},
                             {QStringLiteral("ordem"), q.value(1).toLongLong()},
                             {QStringLiteral("data"), q.value(2).toDate().toString(Qt::ISODate)},
                             {QStringLiteral("usuario"), q.value(3).toString()},
                             {QStringLiteral("texto"), q.value(4).toString().simplified()},
                             {QStringLiteral("estacao"), estacao}};
        eventos.append(ev);
        // contains comes before the indexing, which would otherwise create the station: a refusal
        // alone does not put one on the board. The rows come newest first, so the five kept are
        // the latest.
        if (!estacao.isEmpty() && estacoes.contains(estacao) && estacoes[estacao].eventos.size() < 5)
            estacoes[estacao].eventos.append(ev);
    }
    QSet<qint64> produtos;
    // Points into Memoria's own deque, so it must not be fed while this function uses the list.
    QList<const Estorno *> estornos;
    for (const Estorno &e : memoria.estornos())
        if (ordensDaLinha.contains(e.ordem) && estornos.size() < 30) {
            // Up to 30, as many as the refusals' query returns, and newest first, as Memoria keeps
            // them.
            estornos.append(&e);
            produtos.insert(e.produto);
        }
    QHash<qint64, QPair<QString, QString>> nomes;
    // The notification carries only the product's id; one statement fetches code and description
    // for all, and is skipped when there is nothing to look up.
    if (!produtos.isEmpty()) {
        QStringList ids;
        for (qint64 p : produtos)
            ids << QString::number(p);
        q = executar(db, kSqlProdutos, {{QStringLiteral("produtos"), u'{' + ids.join(u',') + u'}'}});
        while (q.next())
            nomes.insert(q.value(0).toLongLong(), {q.value(1).toString(), q.value(2).toString()});
    }
    QJsonArray reversoes;
    // A product the query did not return gives an empty code and description, and the reversal is
    // still listed.
    for (const Estorno *e : estornos) {
        const QJsonObject ev{{QStringLiteral("tipo"), QStringLiteral("estorno")},
                             {QStringLiteral("id"), e->id},
                             {QStringLiteral("ordem"), e->ordem},
                             {QStringLiteral("numero"), e->numero},
                             {QStringLiteral("peso"), e->peso},
                             {QStringLiteral("produto"), nomes.value(e->produto).first},
                             {QStringLiteral("descricao"), nomes.value(e->produto).second},
                             {QStringLiteral("hora"), texto(e->estornada)},
                             {QStringLiteral("pesada"), texto(e->pesada)},
                             {QStringLiteral("estacao"), e->estacao}};
        reversoes.append(ev);
        // Unlike for a refusal, the indexing here may add the station: one whose only weighing was
        // taken back still appears, with zero totals.
        Estacao &est = estacoes[e->estacao];
        if (est.eventos.size() < 5)
            est.eventos.append(ev);
    }

    QJsonArray listaEstacoes;
    // QMap runs in key order, so the stations come out sorted by name whichever statement named
    // them first.
    for (auto i = estacoes.cbegin(); i != estacoes.cend(); ++i) {
        const Estacao &e = i.value();
        listaEstacoes.append(
            QJsonObject{{QStringLiteral("nome"), i.key()},
                        {QStringLiteral("estado"),
                         nomeEstado(estadoEstacao(e.ultimaHora, e.paradaAberta, agora, opcoes.silencioSegundos))},
                        {QStringLiteral("ultima"), e.ultima},
                        {QStringLiteral("parada"), e.parada},
                        {QStringLiteral("caixas"), e.caixas},
                        {QStringLiteral("kg"), arredondar3(e.kg)},
                        {QStringLiteral("porMinuto"), double(e.recentes) / opcoes.ritmoMinutos},
                        {QStringLiteral("eventos"), e.eventos}});
    }

    QList<Turno> turnos;
    q = executar(db, kSqlTurnos, {{QStringLiteral("linha"), linha}});
    while (q.next())
        turnos.append(Turno{q.value(0).toTime(), q.value(1).toTime()});
    // Needs primeira and ultima complete, that is, after all rows of the quarters have been read.
    const Janela janela = janelaDoGrafico(turnos, tema.data, agora, primeira, ultima);
    QJsonArray quartos;
    for (const Quarto &s : serieQuartos(janela, somas))
        quartos.append(QJsonObject{{QStringLiteral("inicio"), texto(s.inicio)},
                                   {QStringLiteral("kg"), s.kg},
                                   {QStringLiteral("caixas"), s.caixas}});

    // "banco" can be a plain true: a failed statement would have thrown before this point.
    return QJsonObject{{QStringLiteral("linha"), tema.linha},
                       {QStringLiteral("data"), tema.data.toString(Qt::ISODate)},
                       {QStringLiteral("agora"), texto(agora)},
                       {QStringLiteral("banco"), true},
                       {QStringLiteral("silencioSegundos"), opcoes.silencioSegundos},
                       {QStringLiteral("ritmoMinutos"), opcoes.ritmoMinutos},
                       {QStringLiteral("ordens"), ordens},
                       {QStringLiteral("totais"), QJsonObject{{QStringLiteral("caixas"), totalCaixas},
                                                              {QStringLiteral("kg"), arredondar3(totalKg)}}},
                       {QStringLiteral("estacoes"), listaEstacoes},
                       {QStringLiteral("quartos"), quartos},
                       {QStringLiteral("recusas"), eventos},
                       {QStringLiteral("estornos"), reversoes}};
}

} // namespace painel
