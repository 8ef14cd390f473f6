/*
 * Checks what a shift left behind by comparing three sources: the weighing tables, the stations'
 * reports and the label files the printers received. The flow starts in verificar, which loads
 * live and reversed weighings, merges the reports, parses each label file and turns every
 * comparison into an expected/found pair. Labels and weighings meet through a barcode rebuilt from
 * order and number, with the weight as a second key. The base ids in Turno keep older rows of the
 * order out of the loaded weighings and log entries, while some of the SQL counts deliberately
 * look further back.
 */
#include "verificacao.h"

#include "plugin/database.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <map>

namespace turno {

namespace {

// One weighing as the checks need it. The id is held as a double, exact for integers up to 2^53,
// so it can serve as a key in the sets and hashes below.
struct Pesagem
{
    double id = 0;
    int numero = 0;
    double peso = 0;
    double lote = 0;
};

// Passes only on exact equality; both numbers are kept as text so that a failed check can show
// what was found.
Invariante invariante(const QString &nome, qint64 esperado, qint64 encontrado)
{
    return {nome, QString::number(esperado), QString::number(encontrado), esperado == encontrado};
}

// Runs a counting query whose result column must be named n. Only the placeholders that occur in
// the text are bound, so one helper serves queries with different parameters; a query that names
// :lote_min must name :lote_max too, as the two are bound together. Without a row it returns -1,
// which can't equal the 0 its callers expect, so the check fails instead of passing unnoticed.
qint64 contar(Database &db, const QString &sql, const Turno &t)
{
    Query q(db, sql);
    if (sql.contains(QLatin1String(":ordem")))
        q.bind(QStringLiteral("ordem"), t.ordem);
    if (sql.contains(QLatin1String(":base")))
        q.bind(QStringLiteral("base"), t.pesagemBase);
    if (sql.contains(QLatin1String(":lote_min")))
        q.bind(QStringLiteral("lote_min"), t.loteMin).bind(QStringLiteral("lote_max"), t.loteMax);
    return q.first() ? qint64(q.num(QStringLiteral("n"))) : -1;
}

// The table name is concatenated because a placeholder can't stand for an identifier, so it must
// come from a fixed string in the code. The base is exclusive: with base 500, the first weighing
// loaded is 501 or later.
std::vector<Pesagem> pesagens(Database &db, const QString &tabela, const Turno &t)
{
    // Two fixed tables: the live weighings and the ones a reversal took back.
    Query q(db, QStringLiteral("SELECT id_pesagem_desossa::float8 AS id, numero::int AS numero, peso::float8 AS peso,"
                               " coalesce(id_lote_entrada, 0)::float8 AS lote FROM ") +
                    tabela + QStringLiteral(" WHERE id_ordem_producao = :ordem AND id_pesagem_desossa > :base"));
    q.bind(QStringLiteral("ordem"), t.ordem).bind(QStringLiteral("base"), t.pesagemBase);
    q.exec();
    std::vector<Pesagem> r;
    while (q.next())
        r.push_back({q.num(QStringLiteral("id")), q.integer(QStringLiteral("numero")), q.num(QStringLiteral("peso")),
                     q.num(QStringLiteral("lote"))});
    return r;
}

// The labels a failed confirmation left behind, as the station logged them: their barcodes, and
// how many had none.
struct Retirar
{
    QSet<QString> codigos;
    qint64 semCodigo = 0;
};

// Here :base is the log's own base id, not the weighing one. One log row can name several labels,
// hence the global match.
Retirar etiquetasARetirar(Database &db, const Turno &t)
{
    Query q(db, QStringLiteral("SELECT descricao FROM vordo_pec.pesagem_desossa_log WHERE id_ordem_producao = :ordem"
                               " AND id_pesagem_desossa_log > :base AND descricao LIKE 'ETIQUETAS A RETIRAR%'"));
    q.bind(QStringLiteral("ordem"), t.ordem).bind(QStringLiteral("base"), t.logBase);
    q.exec();
    Retirar r;
    // \d* also matches no digits, so an entry with nothing after the colon is still found and
    // counted in semCodigo.
    static const QRegularExpression codigo(QStringLiteral("CÓDIGO: (\\d*)"));
    while (q.next()) {
        auto it = codigo.globalMatch(q.text(QStringLiteral("descricao")));
        while (it.hasNext()) {
            const QString c = it.next().captured(1);
            if (c.isEmpty())
                ++r.semCodigo;
            else
                r.codigos.insert(c);
        }
    }
    return r;
}

// Pads the order to six digits and the number to four: order 12, number 34 gives "0000120034".
// This must equal the digits printed in the barcode, or no label would match its weighing.
QString codigoDe(double ordem, int numero)
{
    return QStringLiteral("%1%2").arg(qint64(ordem), 6, 10, QLatin1Char('0')).arg(numero, 4, 10, QLatin1Char('0'));
}

struct ContagemEtiquetas
{
    // Each received label lands in exactly one of the four groups after recebidas, so casadas +
    // estornadas + retiradas + orfas = recebidas.
    qint64 recebidas = 0, casadas = 0, estornadas = 0, retiradas = 0, orfas = 0;
    qint64 pesagensSemEtiquetas = 0;
    qint64 codigosRepetidos = 0; // barcodes received that two different weighings carry
    int porPesagem = 0;          // labels each weighing got (the most common count)
};

// Sorts each label into the first group that fits: live weighing, reversed weighing, label to be
// withdrawn, orphan. The order matters, since a number can be live and reversed at once and only
// the weight tells the two apart. The hashes hold pointers into the vectors, which must stay
// unchanged during the call.
ContagemEtiquetas casarEtiquetas(const std::vector<EtiquetaRecebida> &etiquetas, const std::vector<Pesagem> &vivas,
                                 const std::vector<Pesagem> &estornadas, const Retirar &retirar, double ordem)
{
    QHash<QString, const Pesagem *> porCodigo;
    for (const Pesagem &p : vivas)
        porCodigo.insert(codigoDe(ordem, p.numero), &p);
    // A multi-hash, because the same number may have been reversed more than once and each of
    // those weights must remain comparable.
    QMultiHash<QString, const Pesagem *> estornoPorCodigo;
    for (const Pesagem &p : estornadas)
        estornoPorCodigo.insert(codigoDe(ordem, p.numero), &p);
    // Compares within half of the third decimal, since the label's weight went through text:
    // 12.345 matches 12.3453 but not 12.346. A null pointer, meaning an unknown barcode, gives no
    // match.
    auto mesmoPeso = [](const Pesagem *p, double peso) { return p && std::abs(p->peso - peso) < 0.0005; };

    ContagemEtiquetas c;
    qint64 semCodigoARetirar = retirar.semCodigo;
    QHash<double, int> etiquetasDaPesagem;
    for (const EtiquetaRecebida &e : etiquetas) {
        ++c.recebidas;
        const Pesagem *viva = porCodigo.value(e.codigo);
        if (mesmoPeso(viva, e.peso)) {
            ++c.casadas;
            ++etiquetasDaPesagem[viva->id];
            continue;
        }
        bool estornada = false;
        for (auto it = estornoPorCodigo.find(e.codigo); it != estornoPorCodigo.end() && it.key() == e.codigo; ++it)
            estornada = estornada || mesmoPeso(it.value(), e.peso);
        if (estornada)
            ++c.estornadas;
        else if (retirar.codigos.contains(e.codigo) || (e.codigo.isEmpty() && semCodigoARetirar-- > 0))
            ++c.retiradas;
        else
            ++c.orfas;
    }
    // A barcode names one weighing: a reversed weighing's number given again would put one
    // barcode on two boxes of different weights.
    QHash<QString, QSet<double>> pesagensDoCodigo;
    // Sets of ids, so the same weighing present in both lists counts once; only two different ids
    // make a code repeated.
    for (const std::vector<Pesagem> *lista : {&vivas, &estornadas})
        for (const Pesagem &p : *lista)
            pesagensDoCodigo[codigoDe(ordem, p.numero)].insert(p.id);
    QSet<QString> recebidos;
    for (const EtiquetaRecebida &e : etiquetas)
        recebidos.insert(e.codigo);
    // Goes through distinct received codes, so a shared barcode counts once however many labels
    // carry it, and one that was never printed doesn't count.
    for (const QString &codigo : recebidos)
        c.codigosRepetidos += pesagensDoCodigo.value(codigo).size() > 1 ? 1 : 0;

    // The expected number of labels per weighing is learned from the data: with counts 2, 2 and 1,
    // the most common is 2 and the third weighing is short. The map runs upwards and the
    // comparison is strict, so a tie goes to the smaller count.
    std::map<int, int> frequencia;
    for (const Pesagem &p : vivas)
        ++frequencia[etiquetasDaPesagem.value(p.id)];
    int maisComum = 0;
    for (const auto &[n, vezes] : frequencia) {
        if (vezes > maisComum) {
            maisComum = vezes;
            c.porPesagem = n;
        }
    }
    // If most weighings got no label, an expectation of 0 would let them all pass; raising it to 1
    // reports them.
    if (c.porPesagem == 0)
        c.porPesagem = 1;
    for (const Pesagem &p : vivas) {
        if (etiquetasDaPesagem.value(p.id) < c.porPesagem)
            ++c.pesagensSemEtiquetas;
    }
    return c;
}

} // namespace

// Cuts the stream at ^XZ and keeps the pieces that contain ^XA, in print order, which the pairing
// at the end depends on. A label without a readable weight gets -1, so it can't match a weighing
// of positive weight.
std::vector<EtiquetaRecebida> lerEtiquetas(const QByteArray &zpl)
{
    static const QRegularExpression codigo(QStringLiteral("\\^BC[^\\^]*\\^FD(\\d+)\\^FS"));
    static const QRegularExpression peso(QStringLiteral("Peso: ([0-9.,]+) kg"));
    std::vector<EtiquetaRecebida> r;
    // The station's labels are Windows-1252; only digits and ASCII are read here.
    const QString texto = QString::fromLatin1(zpl);
    for (const QString &bloco : texto.split(QStringLiteral("^XZ"), Qt::SkipEmptyParts)) {
        if (!bloco.contains(QLatin1String("^XA")))
            continue;
        const QRegularExpressionMatch c = codigo.match(bloco);
        const QRegularExpressionMatch p = peso.match(bloco);
        EtiquetaRecebida e;
        e.codigo = c.hasMatch() ? c.captured(1) : QString();
        // "1.234,500": thousands with '.', decimals with ','.
        e.peso = p.hasMatch() ? p.captured(1).remove(u'.').replace(u',', u'.').toDouble() : -1;
        r.push_back(e);
    }
    // A weighing's job starts with the labels that carry no barcode (the destination label):
    // such a label belongs to the barcode label right after it.
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        // Once copied, code and weight make this label match like its neighbour: one destination
        // label plus one barcode label gives that weighing a count of 2.
        if (r[i].codigo.isEmpty() && !r[i + 1].codigo.isEmpty()) {
            r[i].codigo = r[i + 1].codigo;
            r[i].peso = r[i + 1].peso;
        }
    }
    return r;
}

// Collects everything first, then adds one result per rule; a failed rule doesn't stop the later
// ones.
std::vector<Invariante> verificar(Database &db, const Turno &t, const std::vector<const Relato *> &relatos)
{
    std::vector<Invariante> r;
    const std::vector<Pesagem> vivas = pesagens(db, QStringLiteral("vordo_pec.pesagem_desossa"), t);
    const std::vector<Pesagem> estornadas = pesagens(db, QStringLiteral("turno.pesagem_estornada"), t);

    QSet<double> relatadas, escritas;
    qint64 confirmacoes = 0, lidasIndevidas = 0, paradas = 0, ociosas = 0;
    std::vector<EtiquetaRecebida> etiquetas;
    for (const Relato *rel : relatos) {
        // Counts reports, while relatadas keeps distinct ids. A weighing confirmed twice thus
        // raises this total without raising the written ids, and the first check fails: 11
        // reported against 10 written.
        confirmacoes += qint64(rel->confirmacoes.size());
        for (const Confirmacao &c : rel->confirmacoes)
            relatadas.insert(c.id);
        lidasIndevidas += rel->lidasIndevidas;
        paradas += rel->falha.isEmpty() ? 0 : 1;
        ociosas += rel->confirmacoes.empty() ? 1 : 0;
        QFile f(rel->etiquetasArquivo);
        if (f.open(QIODevice::ReadOnly)) {
            // Parsed file by file, so a label without a barcode at the end of one file can't take
            // the barcode that opens the next.
            const auto daqui = lerEtiquetas(f.readAll());
            etiquetas.insert(etiquetas.end(), daqui.begin(), daqui.end());
        }
    }
    for (const Pesagem &p : vivas)
        escritas.insert(p.id);
    // A reversed weighing was written too, so its id belongs here; without it, the confirmation
    // that preceded the reversal would seem to have no row.
    for (const Pesagem &p : estornadas)
        escritas.insert(p.id);

    r.push_back(invariante(QStringLiteral("weighings written = confirmations reported"), confirmacoes,
                           qint64(escritas.size())));
    r.push_back(invariante(QStringLiteral("weighings written that no station reported"), 0,
                           qint64((escritas - relatadas).size())));
    // Covers the whole order, not just the shift, so a number that repeats one from before the
    // base is also found.
    r.push_back(
        invariante(QStringLiteral("duplicate (order, NUMERO)"), 0,
                   contar(db,
                          QStringLiteral("SELECT count(*) AS n FROM (SELECT numero FROM vordo_pec.pesagem_desossa"
                                         " WHERE id_ordem_producao = :ordem GROUP BY numero"
                                         " HAVING count(*) > 1) d"),
                          t)));
    // Not limited to the order or the shift: a lot weighed under two orders counts as well.
    r.push_back(invariante(QStringLiteral("lots consumed twice"), 0,
                           contar(db,
                                  QStringLiteral("SELECT count(*) AS n FROM (SELECT id_lote_entrada FROM"
                                                 " vordo_pec.pesagem_desossa WHERE id_lote_entrada IS NOT NULL"
                                                 " GROUP BY id_lote_entrada HAVING count(*) > 1) d"),
                                  t)));
    // Requires "cancelled" and "exactly one live weighing" to agree. A cancelled lot with 0 or 2
    // weighings is counted, and so is an open lot with 1.
    r.push_back(invariante(
        QStringLiteral("shift lots consumed without exactly one live weighing"), 0,
        contar(db,
               QStringLiteral("SELECT count(*) AS n FROM vordo_pcp.lote_entrada l WHERE l.id_lote_entrada BETWEEN"
                              " :lote_min AND :lote_max AND (l.cancelado = 1) <> ((SELECT count(*) FROM"
                              " vordo_pec.pesagem_desossa p WHERE p.id_lote_entrada = l.id_lote_entrada) = 1)"),
               t)));
    // A reversed lot may stay cancelled only if a live weighing has consumed it again. DISTINCT
    // counts a lot once even when it was reversed several times.
    r.push_back(invariante(
        QStringLiteral("reversed lots not restored (nor weighed again)"), 0,
        contar(db,
               QStringLiteral("SELECT count(DISTINCT e.id_lote_entrada) AS n FROM turno.pesagem_estornada e"
                              " JOIN vordo_pcp.lote_entrada l ON l.id_lote_entrada = e.id_lote_entrada"
                              " WHERE e.id_ordem_producao = :ordem AND e.id_pesagem_desossa > :base"
                              " AND l.cancelado = 1 AND NOT EXISTS (SELECT 1 FROM vordo_pec.pesagem_desossa p"
                              " WHERE p.id_lote_entrada = e.id_lote_entrada)"),
               t)));

    const ContagemEtiquetas c = casarEtiquetas(etiquetas, vivas, estornadas, etiquetasARetirar(db, t), t.ordem);
    r.push_back(
        invariante(QStringLiteral("labels matching no weighing (of %1 received)").arg(c.recebidas), 0, c.orfas));
    r.push_back(invariante(QStringLiteral("live weighings without their %1 label(s)").arg(c.porPesagem), 0,
                           c.pesagensSemEtiquetas));
    r.push_back(invariante(QStringLiteral("barcodes printed for two different weighings"), 0, c.codigosRepetidos));
    r.push_back(invariante(QStringLiteral("refused labels that were weighed"), 0, lidasIndevidas));
    r.push_back(invariante(QStringLiteral("stations that stopped before the end"), 0, paradas));
    r.push_back(invariante(QStringLiteral("stations that confirmed nothing"), 0, ociosas));
    return r;
}

} // namespace turno
