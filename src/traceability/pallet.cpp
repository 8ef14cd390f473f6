/*
 * Turns label text into pallet, load and product numbers and runs the statements that read or
 * change the matching stock. Reads copy rows into plain structs by column name; locking,
 * dismantling, recording and re-splitting are left to database routines called through SELECT. A
 * grouped load passes through decomporAgrupada and lerCargaAgrupada, then refazerLotes and
 * novoLoteEntrada, which must get the same kind and new number. No function here begins or commits
 * a transaction, so the caller decides what succeeds or fails together.
 */
#include "traceability/pallet.h"

#include <QLocale>

namespace rastreio {

namespace {

// A lot counts as raw material of the order's family when yield control is off or its
// product's material is one of the family's; a lot of another product is reported (0).
const char *const kSqlPallet = R"SQL(SELECT /*PRG #5107*/ L.NUMERO_CAIXA, L.ID_PALLET, L.ID_LOTE_ENTRADA,
       COALESCE(MAX(L.BLOQUEADO) OVER (), 0) AS BLOQUEADO, PR.CODIGO_PRODUTO,
       CASE WHEN C.UTILIZA_RENDIMENTO = 0 THEN 1
            WHEN EXISTS (SELECT 1 FROM VORDO_PCP.FAMILIA_MATERIA_PRIMA F
                          WHERE F.ID_FAMILIA = :ID_FAMILIA AND F.CODIGO_MATERIAL = PR.CODIGO_MATERIAL) THEN 1
            ELSE 0 END AS EXISTE_PRODUTO_RENDIMENTO,
       SUM(L.PESO) OVER () AS PESO_TOTAL, L.PESO, Q.ID_REGISTRO_ABATE, Q.ID_CARCACA_PESAGEM, Q.BANDA
  FROM VORDO_PCP.LOTE_ENTRADA L
  JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
 CROSS JOIN (SELECT COALESCE(MAX(UTILIZA_RENDIMENTO), 0) AS UTILIZA_RENDIMENTO FROM VORDO.CONFIG_VORDO) C
  LEFT JOIN LATERAL (SELECT QQ.ID_REGISTRO_ABATE, QQ.ID_CARCACA_PESAGEM, QQ.BANDA
                       FROM VORDO_PCP.QUARTEIO QQ
                       JOIN VORDO_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = QQ.ID_LOTE_ENTRADA
                      WHERE LQ.NUMERO_CAIXA = L.NUMERO_CAIXA
                      ORDER BY QQ.ID_QUARTEIO DESC
                      LIMIT 1) Q ON TRUE
 WHERE L.ID_PALLET = :ID_PALLET
   AND L.CANCELADO = 0
   AND NOT EXISTS (SELECT 1 FROM VORDO_PEC.PESAGEM_DESOSSA P WHERE P.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)
 ORDER BY PR.CODIGO_PRODUTO, L.ID_LOTE_ENTRADA)SQL";

// Uses the same pallet, cancelled and weighed conditions as kSqlPallet, so its count can be set
// against the number of boxes lerPallet returns; changing one statement alone would break that
// comparison.
const char *const kSqlValidaPalletTendal = R"SQL(SELECT /*PRG #5107*/ COUNT(1) AS QTDE
  FROM VORDO_PCP.LOTE_ENTRADA L
  JOIN VORDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  JOIN VORDO_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
 WHERE LI.ORIGEM = 'T'
   AND L.ID_PALLET = :ID_PALLET
   AND L.CANCELADO = 0
   AND NOT EXISTS (SELECT 1 FROM VORDO_PEC.PESAGEM_DESOSSA PD WHERE PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA))SQL";

// The open stock of one product of a production table ('OP') or a reception ('RP').
const char *const kSqlPalletAgrupadoPorLote =
    R"SQL(SELECT X.*, SUM(X.PESO) OVER (PARTITION BY X.ID_PALLET) AS PESO_TOTAL_PALLET,
       SUM(X.PESO) OVER () AS PESO_TOTAL
  FROM (SELECT /*PRG #5107*/ L.NUMERO_CAIXA, L.DATA_PRODUCAO, COALESCE(L.ID_PALLET, 0) AS ID_PALLET,
               L.ID_LOTE_ENTRADA, PR.CODIGO_PRODUTO, L.PESO
          FROM VORDO_PCP.LOTE_ENTRADA L
          JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
         WHERE CAST(:TIPO AS varchar) = 'OP'
           AND L.ID_TABELA_PCP = :ID_CHAVE
           AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
           AND L.CANCELADO = 0 AND L.EXPEDIDO = 0
           AND (L.ID_RASTREIO_ORIGEM = :ID_RASTREIO_ORIGEM OR CAST(:ID_RASTREIO_ORIGEM AS numeric) = 0)
        UNION ALL
        SELECT L.NUMERO_CAIXA, L.DATA_PRODUCAO, I.ID_RECEPCAO_PRODUTO, L.ID_LOTE_ENTRADA, PR.CODIGO_PRODUTO, L.PESO
          FROM VORDO_PCP.LOTE_ENTRADA L
          JOIN VORDO_VEN.ITEM_RECEPCAO_PRODUTO I ON I.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO
          JOIN VORDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
         WHERE CAST(:TIPO AS varchar) = 'RP'
           AND I.ID_RECEPCAO_PRODUTO = :ID_CHAVE
           AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
           AND L.CANCELADO = 0 AND L.EXPEDIDO = 0
           AND (L.ID_RASTREIO_ORIGEM = :ID_RASTREIO_ORIGEM OR CAST(:ID_RASTREIO_ORIGEM AS numeric) = 0)) X)SQL";

// Appended directly after the grouped statement, hence the leading blank. The pallet and lot break
// ties between boxes produced on the same date.
const char *const kOrdemCarga = " ORDER BY DATA_PRODUCAO, ID_PALLET, ID_LOTE_ENTRADA";
// For a weighing of 80, boxes of 78.5 and 82 differ by 1.5 and 2, so the 78.5 one comes first; at
// equal distance the older wins. PESAGEM occurs in this ordering alone.
const char *const kOrdemCargaCarneOsso = " ORDER BY ABS(PESO - :PESAGEM), DATA_PRODUCAO, ID_PALLET, ID_LOTE_ENTRADA";

const char *const kSqlDesmontarPallet = "SELECT pkg_pallet.desmontar_pallet(:ID_PALLET, 1)";
const char *const kSqlBloquearPallet = "SELECT pkg_pallet.bloquear_pallet(:ID_PALLET) AS QTDE";
const char *const kSqlIncluirRegistrosPallet = R"SQL(SELECT pkg_pesagem_desossa.incluir_registros_pallet(
           p_id_pallet => :p_id_pallet, p_id_tabela_pcp => :p_id_tabela_pcp,
           p_id_tipificacao_gado => :p_id_tipificacao_gado, p_id_especie_gado => :p_id_especie_gado,
           p_id_qualidade_carcaca => :p_id_qualidade_carcaca, p_id_endereco => :p_id_endereco,
           p_nome_terminal => :p_nome_terminal, p_tara => :p_tara) AS qtde)SQL";
// The lots taken are one bound array, never text put into the statement.
const char *const kSqlRefazerLotesOP =
    "SELECT pkg_pallet.refazer_lotes_op(CAST(:LOTES AS bigint[]), :ID_NOVO, :NOVO_PESO)";
const char *const kSqlRefazerItensRP =
    "SELECT pkg_pallet.refazer_itens_rp(CAST(:LOTES AS bigint[]), :ID_NOVO, :NOVO_PESO)";
// ID_NOVO is the lot itself for 'OP' but a reception item for 'RP', so the second kind finds its
// lot through the item.
const char *const kSqlNovaLoteEntrada = R"SQL(SELECT /*PRG #5107*/ NUMERO_CAIXA, ID_LOTE_ENTRADA
  FROM VORDO_PCP.LOTE_ENTRADA
 WHERE (CAST(:TIPO AS varchar) = 'OP' AND ID_LOTE_ENTRADA = :ID_NOVO)
    OR (CAST(:TIPO AS varchar) = 'RP' AND ID_ITEM_RECEPCAO_PRODUTO = :ID_NOVO))SQL";

// Turns an unset or null key into a null of type double, so the parameter still carries a numeric
// type; a key with a value passes unchanged.
QVariant chaveOuNula(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QVariant(QMetaType(QMetaType::Double)) : v;
}

// Returns 0 for anything but a positive whole number that fits 64 bits: "00012" gives 12, while
// "12A", "-5", "0" and an empty text give 0. Callers can therefore treat 0 as no number.
qint64 numeroDe(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

// Drops the first character whatever it is and reads the rest: "P000123" gives 123, and a lone "P"
// leaves nothing and gives 0.
qint64 numeroPallet(const QString &leitura)
{
    return numeroDe(leitura.trimmed().mid(1));
}

// The total and BLOQUEADO come from window functions, which see just the rows left by the WHERE
// clause: with boxes of 20, 22 and 25 where the last is already weighed, both remaining rows carry
// 42 as pesoTotal. One blocked box among them marks every row. The slaughter fields come from the
// newest QUARTEIO row found through the box number, and the LEFT JOIN keeps boxes that have none.
QList<CaixaPallet> lerPallet(Database &db, qint64 idPallet, double idFamilia)
{
    QList<CaixaPallet> caixas;
    Query q(db, QString::fromLatin1(kSqlPallet));
    q.bind(QStringLiteral("ID_PALLET"), idPallet);
    q.bind(QStringLiteral("ID_FAMILIA"), idFamilia);
    q.exec();
    while (q.next()) {
        CaixaPallet c;
        c.numeroCaixa = q.text(QStringLiteral("NUMERO_CAIXA")).trimmed();
        c.idPallet = q.num(QStringLiteral("ID_PALLET"));
        c.idLoteEntrada = q.num(QStringLiteral("ID_LOTE_ENTRADA"));
        c.bloqueado = q.integer(QStringLiteral("BLOQUEADO"));
        c.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
        c.materiaPrimaDaFamilia = q.integer(QStringLiteral("EXISTE_PRODUTO_RENDIMENTO")) == 1;
        c.pesoTotal = q.num(QStringLiteral("PESO_TOTAL"));
        c.peso = q.num(QStringLiteral("PESO"));
        c.idRegistroAbate = q.num(QStringLiteral("ID_REGISTRO_ABATE"));
        c.idCarcacaPesagem = q.num(QStringLiteral("ID_CARCACA_PESAGEM"));
        c.banda = q.num(QStringLiteral("BANDA"));
        caixas.append(c);
    }
    return caixas;
}

int caixasTendal(Database &db, qint64 idPallet)
{
    Query q(db, QString::fromLatin1(kSqlValidaPalletTendal));
    q.bind(QStringLiteral("ID_PALLET"), idPallet);
    return q.first() ? q.integer(QStringLiteral("QTDE")) : 0;
}

// The label has fixed widths: two characters of kind, nine of key, eight of product.
// "OP00000123400000567" gives "OP", 1234 and 567. A missing or non-numeric part gives 0. The kind
// isn't checked here; one other than OP or RP matches neither half of the load statement and finds
// no box.
EtiquetaAgrupada decomporAgrupada(const QString &leitura)
{
    const QString t = leitura.trimmed();
    EtiquetaAgrupada e;
    e.tipo = t.left(2);
    e.chave = numeroDe(t.mid(2, 9));
    e.codigoProduto = numeroDe(t.mid(11, 8));
    return e;
}

// TIPO switches on one half of the UNION. The totals repeat on each row: OP lots of 10 and 12 on
// pallet 5 and one of 8 on no pallet give pesoTotalPallet 22, 22 and 8, and pesoTotal 30. Lots
// without a pallet are summed together under 0; in an RP load the reception takes the pallet's
// place, so both totals are equal.
QList<CaixaCarga> lerCargaAgrupada(Database &db, const EtiquetaAgrupada &etiqueta, double idRastreioOrigem,
                                   std::optional<double> maisProximoDe)
{
    QString sql = QString::fromLatin1(kSqlPalletAgrupadoPorLote);
    sql += QString::fromLatin1(maisProximoDe ? kOrdemCargaCarneOsso : kOrdemCarga);
    Query q(db, sql);
    q.bind(QStringLiteral("TIPO"), etiqueta.tipo);
    q.bind(QStringLiteral("ID_CHAVE"), etiqueta.chave);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), etiqueta.codigoProduto);
    q.bind(QStringLiteral("ID_RASTREIO_ORIGEM"), idRastreioOrigem);
    if (maisProximoDe)
        q.bind(QStringLiteral("PESAGEM"), *maisProximoDe);
    q.exec();
    QList<CaixaCarga> caixas;
    while (q.next()) {
        CaixaCarga c;
        c.numeroCaixa = q.text(QStringLiteral("NUMERO_CAIXA")).trimmed();
        c.idPallet = q.num(QStringLiteral("ID_PALLET"));
        c.idLoteEntrada = q.num(QStringLiteral("ID_LOTE_ENTRADA"));
        c.codigoProduto = q.text(QStringLiteral("CODIGO_PRODUTO"));
        c.peso = q.num(QStringLiteral("PESO"));
        c.pesoTotalPallet = q.num(QStringLiteral("PESO_TOTAL_PALLET"));
        c.pesoTotal = q.num(QStringLiteral("PESO_TOTAL"));
        caixas.append(c);
    }
    return caixas;
}

void desmontarPallet(Database &db, double idPallet)
{
    Query q(db, QString::fromLatin1(kSqlDesmontarPallet));
    q.bind(QStringLiteral("ID_PALLET"), idPallet);
    q.exec();
}

// The lock lasts no longer than the transaction, so the caller must open one first and keep it
// until its own changes to the pallet are done.
int bloquearPallet(Database &db, double idPallet)
{
    Query q(db, QString::fromLatin1(kSqlBloquearPallet));
    q.bind(QStringLiteral("ID_PALLET"), idPallet);
    return q.first() ? q.integer(QStringLiteral("QTDE")) : 0;
}

// The four QVariant keys may be left unset and then go in as null. A result without a row counts
// as 0 boxes.
int incluirRegistrosPallet(Database &db, const RegistrosPallet &r)
{
    Query q(db, QString::fromLatin1(kSqlIncluirRegistrosPallet));
    q.bind(QStringLiteral("p_id_pallet"), r.idPallet);
    q.bind(QStringLiteral("p_id_tabela_pcp"), r.idTabelaPcp);
    q.bind(QStringLiteral("p_id_tipificacao_gado"), chaveOuNula(r.idTipificacaoGado));
    q.bind(QStringLiteral("p_id_especie_gado"), chaveOuNula(r.idEspecieGado));
    q.bind(QStringLiteral("p_id_qualidade_carcaca"), chaveOuNula(r.idQualidadeCarcaca));
    q.bind(QStringLiteral("p_id_endereco"), chaveOuNula(r.idEndereco));
    q.bind(QStringLiteral("p_nome_terminal"), r.nomeTerminal);
    q.bind(QStringLiteral("p_tara"), r.tara);
    return q.first() ? q.integer(QStringLiteral("qtde")) : 0;
}

// Kind "RP" goes to the reception item routine and any other value to the lot routine; idNovo is
// then the number novoLoteEntrada looks up.
void refazerLotes(Database &db, const QString &tipo, const QList<double> &lotes, double idNovo, double novoPeso)
{
    QStringList numeros;
    // Cast to an integer first, because formatting the double itself would turn 12345678 into
    // 1.23457e+07, which the bigint cast refuses.
    for (const double l : lotes)
        numeros << QString::number(qint64(l));
    Query q(db, QString::fromLatin1(tipo == QLatin1String("RP") ? kSqlRefazerItensRP : kSqlRefazerLotesOP));
    q.bind(QStringLiteral("LOTES"), QStringLiteral("{") + numeros.join(u',') + QStringLiteral("}"));
    q.bind(QStringLiteral("ID_NOVO"), idNovo);
    // Whole grams: the new lots add up exactly to what was taken.
    q.bind(QStringLiteral("NOVO_PESO"), QLocale::c().toString(novoPeso, 'f', 3));
    q.exec();
}

std::optional<NovoLote> novoLoteEntrada(Database &db, const QString &tipo, double idNovo)
{
    Query q(db, QString::fromLatin1(kSqlNovaLoteEntrada));
    q.bind(QStringLiteral("TIPO"), tipo);
    q.bind(QStringLiteral("ID_NOVO"), idNovo);
    if (!q.first())
        return std::nullopt;
    return NovoLote{q.num(QStringLiteral("ID_LOTE_ENTRADA")), q.text(QStringLiteral("NUMERO_CAIXA")).trimmed()};
}

// Three results are possible: nullopt for an unknown rack, a dismantled rack with its date and
// user but no boxes, or a whole rack with its boxes and a null desmontagem.
std::optional<GancheiraImpressa> lerGancheira(Database &db, qlonglong idGancheira)
{
    Query rack(db, QStringLiteral("SELECT DATA_DESMONTAGEM, USUARIO_DESMONTAGEM "
                                  "FROM VORDO_PCP.GANCHEIRA WHERE ID_GANCHEIRA = :ID"));
    rack.bind(QStringLiteral("ID"), idGancheira);
    if (!rack.first())
        return std::nullopt;
    GancheiraImpressa g;
    if (!rack.isNull(QStringLiteral("DATA_DESMONTAGEM"))) {
        g.desmontagem = rack.dateTime(QStringLiteral("DATA_DESMONTAGEM"));
        g.usuarioDesmontagem = rack.text(QStringLiteral("USUARIO_DESMONTAGEM"));
        return g;
    }
    Query caixas(db, QStringLiteral("SELECT NUMERO_CAIXA FROM VORDO_PCP.LOTE_ENTRADA "
                                    "WHERE ID_GANCHEIRA = :ID ORDER BY ID_LOTE_ENTRADA"));
    caixas.bind(QStringLiteral("ID"), idGancheira).exec();
    while (caixas.next())
        g.caixas << caixas.text(QStringLiteral("NUMERO_CAIXA"));
    return g;
}

} // namespace rastreio
