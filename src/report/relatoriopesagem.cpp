/*
 * Reads one order's weighings into the report data and formats the report's numbers.
 * `carregarRelatorioPesagem` runs the analytic or the synthetic reader, stops if it found no rows,
 * and otherwise adds the sums and the logo. The analytic reader joins two result sets in memory,
 * the product rows and the single weights, through a text key built from species, product and
 * quality. Null ids count as a group of their own in both the keys and the comparisons, so rows
 * without a species or quality still find their weights and sums.
 */
#include "report/relatoriopesagem.h"

#include "framework/numeditlogic.h"
#include "plugin/utilities.h"

#include <QHash>
#include <QLocale>

namespace {

// The order's distinct product rows (another tare is another row); quality 0 without the break.
const char *const kSqlRelatorio = R"SQL(SELECT DISTINCT /*PRG# 5108*/
       ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE, ORDP.PLACA,
       ORDP.NUMERO_CERTIFICADO, PROD.CODIGO_PRODUTO, PROD.DESCRICAO AS DESCRICAO_PRODUTO,
       PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA, ESPG.DESCRICAO AS DESCRICAO_ESPECIE_GADO,
       CASE WHEN P.QUEBRA = 1 THEN PESD.ID_QUALIDADE_CARCACA ELSE 0 END AS ID_QUALIDADE_CARCACA,
       CASE WHEN P.QUEBRA = 1 THEN QUAL.DESCRICAO ELSE '' END AS DESCRICAO_QUALIDADE_CARCACA,
       PESD.ID_ESPECIE_GADO, PESD.SEQUENCIAL_PRODUTO, PESD.TARA_GANCHEIRA, PESD.TARA_CARRETILHA,
       CAST(:DATA_DESOSSA AS date) AS DATA
  FROM VORDO_PEC.PESAGEM_DESOSSA PESD
  JOIN VORDO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = PESD.SEQUENCIAL_PRODUTO
  JOIN VORDO_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_ORDEM_PRODUCAO = PESD.ID_ORDEM_PRODUCAO
  JOIN VORDO_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA
  LEFT JOIN VORDO_PEC.ESPECIE_GADO ESPG ON ESPG.ID_ESPECIE_GADO = PESD.ID_ESPECIE_GADO
  LEFT JOIN VORDO_PEC.QUALIDADE_CARCACA QUAL ON QUAL.ID_QUALIDADE_CARCACA = PESD.ID_QUALIDADE_CARCACA
 CROSS JOIN (SELECT CAST(:QUEBRA_QUALIDADE AS integer) AS QUEBRA) P
 WHERE ORDP.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ORDP.DATA = :DATA_DESOSSA
   AND PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO
 ORDER BY PESD.ID_ESPECIE_GADO, PROD.CODIGO_PRODUTO, ID_QUALIDADE_CARCACA, PESD.TARA_GANCHEIRA,
          PESD.TARA_CARRETILHA)SQL";

// Pieces and kilograms of each species, product and quality.
const char *const kSqlRelatorioSintetico = R"SQL(SELECT /*PRG# 5108*/
       PESD.ID_ESPECIE_GADO, ESPG.DESCRICAO AS DESCRICAO_ESPECIE_GADO, PESD.SEQUENCIAL_PRODUTO,
       PROD.CODIGO_PRODUTO, PROD.DESCRICAO AS DESCRICAO_PRODUTO, ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA,
       ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE, ORDP.PLACA, ORDP.NUMERO_CERTIFICADO, ORDP.SEQUENCIAL_PRODUTO AS SEQUENCIAL_PRODUTO_ORDEM,
       PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA,
       CASE WHEN P.QUEBRA = 1 THEN PESD.ID_QUALIDADE_CARCACA ELSE 0 END AS ID_QUALIDADE_CARCACA,
       CASE WHEN P.QUEBRA = 1 THEN QUAL.DESCRICAO ELSE '' END AS DESCRICAO_QUALIDADE_CARCACA,
       CAST(:DATA_DESOSSA AS date) AS DATA, COUNT(PESD.PESO) AS TOTAL_PECAS, SUM(PESD.PESO) AS TOTAL_PESO
  FROM VORDO_PEC.PESAGEM_DESOSSA PESD
  JOIN VORDO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = PESD.SEQUENCIAL_PRODUTO
  JOIN VORDO_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_ORDEM_PRODUCAO = PESD.ID_ORDEM_PRODUCAO
  JOIN VORDO_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA
  LEFT JOIN VORDO_PEC.ESPECIE_GADO ESPG ON ESPG.ID_ESPECIE_GADO = PESD.ID_ESPECIE_GADO
  LEFT JOIN VORDO_PEC.QUALIDADE_CARCACA QUAL ON QUAL.ID_QUALIDADE_CARCACA = PESD.ID_QUALIDADE_CARCACA
 CROSS JOIN (SELECT CAST(:QUEBRA_QUALIDADE AS integer) AS QUEBRA) P
 WHERE ORDP.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ORDP.DATA = :DATA_DESOSSA
   AND PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO
 GROUP BY PESD.ID_ESPECIE_GADO, ESPG.DESCRICAO, PESD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO, PROD.DESCRICAO,
          ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE, ORDP.PLACA,
          ORDP.NUMERO_CERTIFICADO, ORDP.SEQUENCIAL_PRODUTO, PROC.DESCRICAO,
          CASE WHEN P.QUEBRA = 1 THEN PESD.ID_QUALIDADE_CARCACA ELSE 0 END,
          CASE WHEN P.QUEBRA = 1 THEN QUAL.DESCRICAO ELSE '' END
 ORDER BY PESD.ID_ESPECIE_GADO, PROD.CODIGO_PRODUTO, ID_QUALIDADE_CARCACA)SQL";

// Every weight of the order in one pass, grouped by species, product and quality (any quality
// without the break), in the order they were weighed.
const char *const kSqlPesos = R"SQL(SELECT /*PRG# 5108*/
       PESD.ID_ESPECIE_GADO, PESD.SEQUENCIAL_PRODUTO,
       CASE WHEN CAST(:QUEBRA_QUALIDADE AS integer) = 1 THEN PESD.ID_QUALIDADE_CARCACA ELSE 0 END AS ID_QUALIDADE_CARCACA,
       PESD.PESO
  FROM VORDO_PEC.PESAGEM_DESOSSA PESD
 WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO
 ORDER BY PESD.NUMERO, PESD.ID_PESAGEM_DESOSSA)SQL";

// The sums by species and product, by species and of the whole order in one statement.
const char *const kSqlSomas = R"SQL(SELECT /*PRG# 5108*/
       PESD.ID_ESPECIE_GADO, PESD.SEQUENCIAL_PRODUTO,
       GROUPING(PESD.ID_ESPECIE_GADO, PESD.SEQUENCIAL_PRODUTO) AS NIVEL,
       SUM(PESD.PESO) AS PESO, COUNT(*) AS QUANTIDADE,
       ROUND(SUM(COALESCE(PESD.TARA_GANCHEIRA, 0) + COALESCE(PESD.TARA_CARRETILHA, 0)
                 + COALESCE(PESD.TARA_BALANCIM, 0)) / COUNT(*), 3) AS TARA_MEDIA
  FROM VORDO_PEC.PESAGEM_DESOSSA PESD
 WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO
 GROUP BY GROUPING SETS ((PESD.ID_ESPECIE_GADO, PESD.SEQUENCIAL_PRODUTO), (PESD.ID_ESPECIE_GADO), ()))SQL";

// `GROUPING` sets a bit for each column that is summed away, the last argument being the lowest
// bit. Species and product both kept give 0, product summed away gives 1, and the whole order
// gives 3, which `lerSomas` takes in its default branch.
constexpr int kNivelProduto = 0;
constexpr int kNivelEspecie = 1;

// A null id stays apart from every real id (and from 0, "any quality").
QString parteChave(const QVariant &id)
{
    // Format 'f' with no decimals writes whole ids in full, without an exponent, so 1500000
    // becomes "1500000" and equal ids give equal text.
    return id.isNull() ? QStringLiteral("-") : QString::number(id.toDouble(), 'f', 0);
}

// Species 3, product 120 and a null quality give "3|120|-"; without the quality break the last
// part is 0, giving "3|120|0". The bar keeps 1 and 23 from reading like 12 and 3. Rows and weights
// must both build their key here, or the lookup in `lerAnalitico` finds nothing.
QString chaveGrupo(const QVariant &especie, double produto, const QVariant &qualidade)
{
    return parteChave(especie) + u'|' + QString::number(produto, 'f', 0) + u'|' + parteChave(qualidade);
}

bool mesmoId(const QVariant &a, const QVariant &b)
{
    // A null `QVariant` converts to 0, so without this test a missing id would equal a real id of
    // 0. Two nulls match here, unlike in SQL.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toDouble() == b.toDouble();
}

// Binds the four parameters that both row queries use and returns the same query, so `exec` can
// follow in the chain. The weight and sum statements have fewer placeholders and bind their own.
Query &vincular(Query &q, const ParametrosRelatorioPesagem &p)
{
    return q.bind(QStringLiteral("CODIGO_EMPRESA"), p.codigoEmpresa)
        .bind(QStringLiteral("ORDEM_PRODUCAO"), p.ordemProducao)
        .bind(QStringLiteral("DATA_DESOSSA"), p.dataDesossa)
        .bind(QStringLiteral("QUEBRA_QUALIDADE"), p.quebraQualidade ? 1 : 0);
}

QVariant idOuNulo(const Query &q, const QString &coluna)
{
    // An empty `QVariant` carries the null onward; a plain number could not tell a missing id from
    // 0.
    return q.isNull(coluna) ? QVariant() : QVariant(q.num(coluna));
}

// The order columns repeat on each row because the query is limited to one order, so the callers
// read them from the first row only.
void lerCabecalho(const Query &q, CabecalhoRelatorioPesagem &c)
{
    c.ordemProducao = q.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
    c.procedencia = q.text(QStringLiteral("DESCRICAO_PROCEDENCIA"));
    c.data = q.value(QStringLiteral("DATA")).toDate();
    c.placa = q.text(QStringLiteral("PLACA"));
    c.quantidade = q.num(QStringLiteral("QUANTIDADE"));
    c.numeroCertificado = q.text(QStringLiteral("NUMERO_CERTIFICADO"));
}

// Takes the base type so that both row kinds can be filled here. The two row queries must
// therefore keep the same aliases for these columns.
void lerGrupo(const Query &q, GrupoRelatorioPesagem &g)
{
    g.idEspecie = idOuNulo(q, QStringLiteral("ID_ESPECIE_GADO"));
    g.especie = q.text(QStringLiteral("DESCRICAO_ESPECIE_GADO"));
    g.sequencialProduto = q.num(QStringLiteral("SEQUENCIAL_PRODUTO"));
    g.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
    g.descricaoProduto = q.text(QStringLiteral("DESCRICAO_PRODUTO"));
    g.idQualidade = idOuNulo(q, QStringLiteral("ID_QUALIDADE_CARCACA"));
    g.qualidade = q.text(QStringLiteral("DESCRICAO_QUALIDADE_CARCACA"));
}

// Works in three steps: read the product rows, collect the weights by group key, then give each
// row the weights of its group.
void lerAnalitico(const ParametrosRelatorioPesagem &p, RelatorioPesagemDados &r, Database &db)
{
    Query q(db, QString::fromLatin1(kSqlRelatorio));
    vincular(q, p).exec();
    while (q.next()) {
        // The list is empty only on the first row, so this test must stay ahead of the `append`
        // below.
        if (r.linhasAnaliticas.isEmpty())
            lerCabecalho(q, r.cabecalho);
        LinhaAnaliticaPesagem l;
        lerGrupo(q, l);
        l.taraGancheira = q.num(QStringLiteral("TARA_GANCHEIRA"));
        l.taraCarretilha = q.num(QStringLiteral("TARA_CARRETILHA"));
        r.linhasAnaliticas.append(l);
    }
    if (r.linhasAnaliticas.isEmpty())
        return;

    // Collecting the weights by key takes one statement for the whole order instead of one for
    // each product row.
    QHash<QString, QList<double>> pesos;
    Query qp(db, QString::fromLatin1(kSqlPesos));
    // This statement filters by order alone; company and date were already checked by the row
    // query, which returned at least one row.
    qp.bind(QStringLiteral("ORDEM_PRODUCAO"), p.ordemProducao)
        .bind(QStringLiteral("QUEBRA_QUALIDADE"), p.quebraQualidade ? 1 : 0)
        .exec();
    // The first weight of a group creates its list, and appending keeps the weighing order that
    // the SQL sorted by.
    while (qp.next())
        pesos[chaveGrupo(idOuNulo(qp, QStringLiteral("ID_ESPECIE_GADO")), qp.num(QStringLiteral("SEQUENCIAL_PRODUTO")),
                         idOuNulo(qp, QStringLiteral("ID_QUALIDADE_CARCACA")))]
            .append(qp.num(QStringLiteral("PESO")));
    // Rows that differ only in tare share a key, so each gets the full list. With weights 80 and
    // 95 in the group, both rows show the two weights and a subtotal of 175. Totals must come from
    // the sums of `lerSomas`, not from adding these subtotals.
    for (LinhaAnaliticaPesagem &l : r.linhasAnaliticas) {
        l.pesos = pesos.value(chaveGrupo(l.idEspecie, l.sequencialProduto, l.idQualidade));
        for (double peso : l.pesos)
            l.subtotalPeso += peso;
    }
}

// The database has already counted and summed each group, so unlike the analytic reader this one
// needs no second statement for the weights.
void lerSintetico(const ParametrosRelatorioPesagem &p, RelatorioPesagemDados &r, Database &db)
{
    Query q(db, QString::fromLatin1(kSqlRelatorioSintetico));
    vincular(q, p).exec();
    while (q.next()) {
        if (r.linhasSinteticas.isEmpty())
            lerCabecalho(q, r.cabecalho);
        LinhaSinteticaPesagem l;
        lerGrupo(q, l);
        l.totalPecas = q.num(QStringLiteral("TOTAL_PECAS"));
        l.totalPeso = q.num(QStringLiteral("TOTAL_PESO"));
        r.linhasSinteticas.append(l);
    }
}

// Sorts the rows of one statement into product, species and order sums. The level decides, not the
// null ids, because a group without a species has a null species just as the order total does.
void lerSomas(const ParametrosRelatorioPesagem &p, RelatorioPesagemDados &r, Database &db)
{
    Query q(db, QString::fromLatin1(kSqlSomas));
    q.bind(QStringLiteral("ORDEM_PRODUCAO"), p.ordemProducao).exec();
    while (q.next()) {
        // The values follow the field order of `SomaPesagem`. The tare is averaged over pieces:
        // two pieces with tares of 3.5 and 5 in all give 8.5 / 2 = 4.25.
        SomaPesagem s{q.num(QStringLiteral("QUANTIDADE")), q.num(QStringLiteral("PESO")),
                      q.num(QStringLiteral("TARA_MEDIA"))};
        const QVariant especie = idOuNulo(q, QStringLiteral("ID_ESPECIE_GADO"));
        switch (q.integer(QStringLiteral("NIVEL"))) {
        case kNivelProduto:
            // The quality stays null because these sums are not split by quality, even when the
            // report is.
            r.somaProduto.append({ChaveGrupoPesagem{especie, q.num(QStringLiteral("SEQUENCIAL_PRODUTO")), {}}, s});
            break;
        case kNivelEspecie:
            r.somaEspecie.append({especie, s});
            break;
        default:
            r.somaTotal = s;
        }
    }
}

} // namespace

// Searches by species and product and ignores quality, so the result covers all qualities of the
// product. A pair that is not found gives zeros.
SomaPesagem RelatorioPesagemDados::somaDoProduto(const QVariant &idEspecie, double sequencialProduto) const
{
    for (const auto &[chave, soma] : somaProduto)
        if (mesmoId(chave.idEspecie, idEspecie) && chave.sequencialProduto == sequencialProduto)
            return soma;
    return {};
}

// A null species finds the sum of the weighings without a species; an unknown one gives zeros.
SomaPesagem RelatorioPesagemDados::somaDaEspecie(const QVariant &idEspecie) const
{
    for (const auto &[especie, soma] : somaEspecie)
        if (mesmoId(especie, idEspecie))
            return soma;
    return {};
}

RelatorioPesagemDados carregarRelatorioPesagem(const ParametrosRelatorioPesagem &parametros, bool sintetico,
                                               Database &db)
{
    RelatorioPesagemDados r;
    // Must be set before `vazio` is called, since it decides which of the two lists is tested.
    // Left false, a synthetic report would look empty.
    r.sintetico = sintetico;
    r.quebraQualidade = parametros.quebraQualidade;
    if (sintetico)
        lerSintetico(parametros, r, db);
    else
        lerAnalitico(parametros, r, db);
    // An order without rows returns here with zero sums and no logo, and the caller tells it apart
    // through `vazio`.
    if (r.vazio())
        return r;
    lerSomas(parametros, r, db);
    r.logotipo = logotipoEmpresaDados(db);
    return r;
}

QString formatarRelatorio(double valor, int decimais)
{
    QLocale c(QLocale::C);
    // The C locale leaves out group separators by default; resetting the options turns them on, so
    // 1234.5 with 3 decimals becomes "1,234.500".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    QString texto = c.toString(valor, 'f', decimais);
    const FormatoNumerico formato = formatoNumerico();
    // Each character is replaced once, in a single pass. With a point for thousands and a comma
    // for decimals, "1,234.500" becomes "1.234,500"; two replacements of the whole text in turn
    // would change the new points again and give "1,234,500".
    for (QChar &ch : texto) {
        if (ch == u',')
            ch = formato.milhar;
        else if (ch == u'.')
            ch = formato.decimal;
    }
    return texto;
}
