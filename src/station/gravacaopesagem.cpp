/*
 * Writes one weighing as one or more pieces, each through a single server routine call, all inside
 * one transaction. The total weight is split evenly and the last piece absorbs the remainder. For
 * each piece the code binds every argument to null, settles which stock lot it takes or creates,
 * runs its checks, then writes and records the id, number, weight and lot in the result. A failed
 * check comes back as a refusal in the result, while an unknown product or a write that returns no
 * row throws. The writer object shares two things between calls: a count of database commands and
 * the cached automatic quartering answer for the last product.
 */
#include "station/gravacaopesagem.h"

#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/totais.h"

#include <QLocale>

#include <cmath>

namespace estacao {

namespace {

// One weighed piece: the weighing row, the quarter and lot of automatic quartering, the
// composite lot, and the consumption of the lot, all in one server routine so that the piece
// is written whole or not at all. Every argument is named; those a piece does not set go null.
const char *const kSqlGravarPesagem = R"(SELECT pkg_pesagem_desossa.gravar_pesagem(
    p_id_pesagem_desossa => :ID_PESAGEM_DESOSSA, p_numero => :NUMERO, p_peso => :PESO,
    p_id_ordem_producao => :ID_ORDEM_PRODUCAO, p_sequencial_produto => :SEQUENCIAL_PRODUTO,
    p_id_qualidade_carcaca => :ID_QUALIDADE_CARCACA, p_id_tipificacao_gado => :ID_TIPIFICACAO_GADO,
    p_id_especie_gado => :ID_ESPECIE_GADO, p_usuario => :USUARIO, p_id_parametro_lote => :ID_PARAMETRO_LOTE,
    p_hora_inicio_dia => :HORA_INICIO_DIA, p_id_local_producao => :ID_LOCAL_PRODUCAO,
    p_forma_entrada => :FORMA_ENTRADA, p_id_lote_entrada => :ID_LOTE_ENTRADA,
    p_id_endereco_almoxarifado => :ID_ENDERECO_ALMOXARIFADO, p_id_registro_abate => :ID_REGISTRO_ABATE,
    p_etiqueta_rastreabilidade => :ETIQUETA_RASTREABILIDADE, p_banda => :BANDA,
    p_tara_gancheira => :TARA_GANCHEIRA, p_tara_carretilha => :TARA_CARRETILHA, p_tara_balancim => :TARA_BALANCIM,
    p_tara_gancheira_produto => :TARA_GANCHEIRA_PRODUTO, p_tara_carretilha_produto => :TARA_CARRETILHA_PRODUTO,
    p_nome_terminal => :NOME_TERMINAL, p_id_recipiente_industrial => :ID_RECIPIENTE_INDUSTRIAL,
    p_peso_recipiente => :PESO_RECIPIENTE, p_qtde_vara => :QTDE_VARA, p_tara_total_vara => :TARA_TOTAL_VARA,
    p_id_carcaca_pesagem => :ID_CARCACA_PESAGEM, p_id_tabela_pcp_tendal => :ID_TABELA_PCP_TENDAL,
    p_insere_quarteio => :INSERE_QUARTEIO, p_atualiza_tara_gancheira => :ATUALIZA_TARA_GANCHEIRA,
    p_id_quarteio => :ID_QUARTEIO, p_codigo_almoxarifado => :CODIGO_ALMOXARIFADO,
    p_id_endereco_almoxarifado_abate => :ID_ENDERECO_ALMOXARIFADO_ABATE, p_tara => :TARA,
    p_id_linha_producao => :ID_LINHA_PRODUCAO, p_forma_pesagem => :FORMA_PESAGEM, p_tipo_peca => :TIPO_PECA,
    p_numero_caixa => :NUMERO_CAIXA, p_tipo_movimento => :TIPO_MOVIMENTO,
    p_especie_movimento => :ESPECIE_MOVIMENTO, p_data_validade => :DATA_VALIDADE, p_quantidade => :QUANTIDADE,
    p_tipo_embalagem => :TIPO_EMBALAGEM, p_tara_total => :TARA_TOTAL, p_tara_embalagem => :TARA_EMBALAGEM,
    p_tara_caixa => :TARA_CAIXA, p_codigo_sif => :CODIGO_SIF,
    p_produto_composto => :PRODUTO_COMPOSTO, p_id_lote_entrada_composto => :ID_LOTE_ENTRADA_COMPOSTO,
    p_especie_movimento_composicao => :ESPECIE_MOVIMENTO_COMPOSICAO, p_peso_composicao => :PESO_COMPOSICAO,
    p_tipo_movimento_composicao => :TIPO_MOVIMENTO_COMPOSICAO,
    p_numero_caixa_composicao => :NUMERO_CAIXA_COMPOSICAO,
    p_id_parametro_lote_composicao => :ID_PARAMETRO_LOTE_COMPOSICAO,
    p_quantidade_composicao => :QUANTIDADE_COMPOSICAO,
    p_id_linha_producao_composicao => :ID_LINHA_PRODUCAO_COMPOSICAO,
    p_codigo_almoxarifado_composicao => :CODIGO_ALMOXARIFADO_COMPOSICAO, p_baixar_lote => :BAIXAR_LOTE))";

// Runs right after each piece is written, with that piece's weighing id and in the same
// transaction, because the routine is given nothing but the id.
const char *const kSqlPesagemCapote = "SELECT pkg_pesagem_desossa.inserir_registro_capote(:p_id_pesagem_desossa)";

// The join to the configuration has no link to the product: it acts as a switch. Unless
// GERAR_ESTOQUE_ABATE is 'X' the query gives no row, which the caller reads as no automatic
// quartering.
const char *const kSqlVerificaQuarteioAutomatico = R"(
SELECT pkg_regra_quarteio_automatico.produto_quarteio_automatico(PR.SEQUENCIAL_PRODUTO) AS quarteio_automatico,
       PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO
  FROM VORDO_VEN.PRODUTO PR
  JOIN VORDO.CONFIG_VORDO C ON C.GERAR_ESTOQUE_ABATE = 'X'
 WHERE PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS numeric))";

// The outer join keeps the product's row even when it has no packaging record; the packaging
// weight is then 0. The two quantities feed only the gross weight function that gives TARA_TOTAL.
const char *const kSqlTara = R"(
SELECT P.TIPO_CLASSIFICACAO, P.UTILIZA_GANCHEIRA, P.TARA_GANCHEIRA, P.TARA_CARRETILHA,
       coalesce(P.EMBALAGEM_INDIVIDUAL, 0) AS EMBALAGEM_INDIVIDUAL,
       coalesce(P.EMBALAGEM_COLETIVA, 0) AS EMBALAGEM_COLETIVA,
       vordo_ven.peso_bruto_produto(P.SEQUENCIAL_PRODUTO, 0, :p_qtd_pc, :p_qtd_cx) AS TARA_TOTAL,
       coalesce(E.PESO, 0) AS PESO_EMBALAGEM
  FROM VORDO_VEN.PRODUTO P
  LEFT JOIN VORDO_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM
 WHERE P.SEQUENCIAL_PRODUTO = :sequencial_produto)";

// Only the presence of a row matters: it means the product's material is listed in a family with
// this piece type as its reference. Piece type 9 is looked up as 2; other types are used as they
// are.
const char *const kSqlParametroRendimento = R"(
SELECT m.id_familia
  FROM vordo_pcp.familia f
  JOIN vordo_pcp.familia_materia_prima m ON m.id_familia = f.id_familia
  JOIN vordo_ven.produto p ON p.codigo_material = m.codigo_material
 WHERE f.referencia_rastreabilidade = CASE WHEN :tipo_peca = 9 THEN 2 ELSE :tipo_peca END
   AND p.sequencial_produto = :sequencial_produto)";

// Used as a yes or no question as well: a row means the product's material is in the order's
// family. The product is found by its code here, not by its sequential key.
const char *const kSqlFamilia = R"(
SELECT F.CODIGO_MATERIAL
  FROM VORDO_PCP.FAMILIA_MATERIA_PRIMA F
  JOIN VORDO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = F.CODIGO_MATERIAL
 WHERE F.ID_FAMILIA = :ID_FAMILIA
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// A quarter of this record, side and piece type whose lot was already shipped.
const char *const kSqlQuarteioExpedido = R"(
SELECT 1
  FROM vordo_pcp.quarteio q
  JOIN vordo_pcp.lote_entrada le ON q.id_lote_entrada = le.id_lote_entrada
  JOIN vordo_mat.almoxarifado a ON le.codigo_almoxarifado = a.codigo_almoxarifado
 WHERE q.id_registro_abate = :id_registro_abate
   AND q.banda = :banda
   AND q.tipo_peca = :tipo_peca
   AND a.codigo_empresa = :codigo_empresa
   AND le.expedido = 1
   AND le.cancelado = 0
   AND q.data_estorno IS NULL
   AND q.usuario_estorno IS NULL
   AND (:id_lote_entrada = 0 OR le.id_lote_entrada = :id_lote_entrada))";

// The lot parameters the user may weigh into for a species (Q_Lote of the confirmation, and again
// for every piece of a hook rack with its own species).
const char *const kSqlLote = R"SQL(SELECT l.numero_lote, l.descricao, l.codigo_empresa, l.origem, l.operacao,
       COUNT(*) OVER () AS quantidade
  FROM vordo_pcp.parametro_lote l
 CROSS JOIN vordo.config_vordo c
 WHERE l.codigo_empresa = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1 FROM vordo_pcp.parametro_lote_usuario u
                WHERE u.id_parametro_lote = l.id_parametro_lote AND u.usuario LIKE :USUARIO)
   AND EXISTS (SELECT 1 FROM vordo_pcp.parametro_lote_especie e
                WHERE e.id_parametro_lote = l.id_parametro_lote AND e.id_especie_gado = :ID_ESPECIE_GADO)
   AND (l.id_parametro_lote = :ID_PARAMETRO_LOTE OR CAST(:ID_PARAMETRO_LOTE AS numeric) = 0)
   AND ((c.utiliza_rendimento = 1
         AND l.id_parametro_lote IN (SELECT f.id_parametro_lote FROM vordo_pcp.familia_lote f
                                      WHERE f.id_familia = :ID_FAMILIA))
        OR c.utiliza_rendimento = 0))SQL";

// Used only when the weighing arrives without the product's sequential key. The code is bound as
// text and cast by the server, and the key comes back as a double like the other keys here.
const char *const kSqlSequencialProduto =
    "SELECT sequencial_produto::float8 AS sequencial_produto FROM vordo_ven.produto "
    "WHERE codigo_produto = CAST(:codigo_produto AS numeric)";

// Run once for each piece that becomes an automatic quarter, so the pieces of one weighing ask for
// separate box numbers.
const char *const kSqlNumeroCaixa =
    "SELECT pkg_lote_entrada.gera_numero_caixa(:formato, :imprime_empresa, :id_linha_producao) AS numero_caixa";

// A null that still carries the double type: the variant is valid but null, so the server argument
// gets a typed null rather than an untyped one.
QVariant nulo()
{
    return QVariant(QMetaType(QMetaType::Double));
}
// The text counterpart, for arguments that are later bound to strings.
QVariant textoNulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}
// Keys travel through the weighing data as doubles in which 0 means none. Sending that 0 would
// name a record with key 0, so it becomes null here.
QVariant chave(double valor)
{
    return valor != 0 ? QVariant(valor) : nulo();
}
// For keys held as variants: an unset or null variant becomes the typed null. Unlike the numeric
// version, a value of 0 is passed on as it is.
QVariant chaveVariante(const QVariant &valor)
{
    return valor.isNull() || !valor.isValid() ? nulo() : valor;
}

// The C locale keeps the log text independent of the number format set for the screens: 1234.5 is
// written as 1234.500, without a thousands separator.
QString numeroTexto(double valor)
{
    return QLocale::c().toString(valor, 'f', 3);
}

// The texts start with a space because they are appended to the product's description. Type 9
// falls into the default with 2, in step with the yield query, which looks up 9 as 2.
QString textoFamiliaRendimento(int tipoPeca)
{
    switch (tipoPeca) {
    case 1:
        return QStringLiteral(" não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!");
    case 3:
        return QStringLiteral(" não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!");
    default:
        return QStringLiteral(" não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!");
    }
}

// The label of piece `i` of a hook rack read label by label (reader and scale, more than one
// piece, labels collected); null for any other weighing.
const rastreio::EtiquetaColetada *pecaDaGancheira(const DadosPesagem &d, int n, int i)
{
    // All three conditions are needed: a weighing of one piece uses the station's own data even if
    // labels were collected.
    if (d.formaEntrada != LeitorEBalanca || n <= 1 || d.etiquetasGancheira.isEmpty())
        return nullptr;
    // The match is on the label's number, which counts from 1 like the piece index, and not on its
    // position in the list. The pointer refers into the weighing data, so it is valid only while
    // that list is left unchanged.
    for (const rastreio::EtiquetaColetada &e : d.etiquetasGancheira)
        if (e.ID_ETIQUETA == i)
            return &e;
    // A piece without a matching label is then handled as an ordinary piece, from the station's
    // data.
    return nullptr;
}

} // namespace

// Stock lots still in stock that share the box number of a lot with an open quarter: the
// quarter of the record, piece type and side, then quarters without piece type of the box.
const char *const kSqlRegistroQuarteio = R"(/*PRG #5107*/
SELECT S.NUMERO_CAIXA AS CodBarra, S.ID_LOTE_ENTRADA
  FROM VORDO_PCP.LOTE_ENTRADA S
 WHERE coalesce(S.EXPEDIDO, 0) = 0 AND coalesce(S.CANCELADO, 0) = 0
   AND S.NUMERO_CAIXA IN (SELECT L.NUMERO_CAIXA
                            FROM VORDO_PCP.QUARTEIO Q
                            JOIN VORDO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
                           WHERE Q.DATA_ESTORNO IS NULL
                             AND Q.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
                             AND Q.TIPO_PECA = :TIPO_PECA
                             AND Q.BANDA = :BANDA)
UNION ALL
SELECT S.NUMERO_CAIXA AS CodBarra, S.ID_LOTE_ENTRADA
  FROM VORDO_PCP.LOTE_ENTRADA S
 WHERE coalesce(S.EXPEDIDO, 0) = 0 AND coalesce(S.CANCELADO, 0) = 0
   AND S.NUMERO_CAIXA IN (SELECT L.NUMERO_CAIXA
                            FROM VORDO_PCP.QUARTEIO Q
                            JOIN VORDO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
                           WHERE Q.DATA_ESTORNO IS NULL
                             AND Q.TIPO_PECA IS NULL
                             AND L.NUMERO_CAIXA = :numero_caixa))";

// One row is enough for a yes. A lot parameter of 0 switches that filter off, so the answer
// becomes whether the user may use at least one lot parameter for the species. The family counts
// only when the configuration has yield control on; a null family then matches nothing.
bool lotePermitido(Database &db, const PermissaoLote &p)
{
    Query q(db, QString::fromUtf8(kSqlLote));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), p.codigoEmpresa);
    q.bind(QStringLiteral("ID_ESPECIE_GADO"), p.idEspecieGado);
    q.bind(QStringLiteral("ID_PARAMETRO_LOTE"), p.idParametroLote);
    q.bind(QStringLiteral("USUARIO"), p.usuario);
    q.bind(QStringLiteral("ID_FAMILIA"), p.idFamilia);
    return q.first();
}

// Cuts the share to three decimals instead of rounding it, so the pieces before the last never
// take more than their part: 20.000 in 3 pieces gives 6.666, while rounding would give 6.667. A
// piece count below 1 is treated as 1, which also avoids dividing by zero.
double pesoUnitario(double pesoGravar, int pecas)
{
    const int n = pecas < 1 ? 1 : pecas;
    // A small allowance keeps 10.000 from becoming 9.999 through the binary fraction.
    return std::trunc(pesoGravar / n * 1000.0 + 1e-6) / 1000.0;
}

GravacaoPesagem::GravacaoPesagem(Database &db) : m_db(db) {}

// Counts before running, so a statement that fails is counted too. Statements that do not pass
// through here have to raise the counter themselves.
Query &GravacaoPesagem::executar(Query &q)
{
    ++m_comandos;
    return q.exec();
}

// Leaves the query on its first row, so callers can read the columns straight after a true result.
// False means the statement ran and returned no row.
bool GravacaoPesagem::primeiro(Query &q)
{
    executar(q);
    return q.next();
}

// The number is drawn by a helper outside the counted path, so the counter is raised by hand.
double GravacaoPesagem::proximoNumero(const QString &sequencia)
{
    ++m_comandos;
    return proximoSequencial(sequencia, m_db);
}

// Gives only a forecast for the log text of a refused piece; a written piece gets its number from
// the write routine. An order for which the query has no row starts at 1.
double GravacaoPesagem::numeroPrevisto(double idOrdem)
{
    Query q(m_db, QString::fromUtf8(totais::kSqlNumeroCarcaca));
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem);
    return primeiro(q) ? q.num(QStringLiteral("NUMERO")) : 1;
}

// Only the last product is remembered, so switching between two products asks the server each
// time. A product for which the query gives no row counts as not quartered.
bool GravacaoPesagem::quarteioAutomatico(const DadosPesagem &d)
{
    // Read once per product: the rule does not change while the station weighs it.
    const QString codigo = d.codigoProduto.trimmed();
    if (m_produtoVerificado != codigo) {
        Query q(m_db, QString::fromLatin1(kSqlVerificaQuarteioAutomatico));
        q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo);
        m_quarteioAutomatico = primeiro(q) ? q.integer(QStringLiteral("quarteio_automatico")) : 0;
        // Stored after the query has answered: if the query throws, the cache still holds the
        // earlier product together with its own answer.
        m_produtoVerificado = codigo;
    }
    return m_quarteioAutomatico == 1;
}

// The caller supplies the id of the first piece; the ids of further pieces are drawn as the loop
// advances. On most refusals the pieces already written are committed and stay listed in the
// result. The species refusal is different: it leaves without a commit and returns an empty result
// with only the refusal and its detail, so callers must check the refusal before using the lists.
ResultadoGravacao GravacaoPesagem::gravar(const DadosPesagem &d, double idPesagem)
{
    ResultadoGravacao resultado;
    const int n = d.pecas < 1 ? 1 : d.pecas;
    // The common weight of the pieces before the last, and the weight logged by refusals raised
    // before a piece's own weight is known.
    const double u = pesoUnitario(d.pesoGravar, n);
    // True for both modes that use the reader. It decides whether the lot, record, label and
    // address that were read are taken into account.
    const bool modoLeitor = d.formaEntrada == LeitorEBalanca || d.formaEntrada == Leitor;

    Transaction tx(m_db);
    ++m_comandos; // the bracket's BEGIN (or the caller's)

    // A key of 0 means the caller knows only the product's code. It is resolved before the loop,
    // so an unknown product throws before anything is written.
    double sequencial = d.sequencialProduto;
    if (sequencial == 0) {
        Query q(m_db, QString::fromLatin1(kSqlSequencialProduto));
        q.bind(QStringLiteral("codigo_produto"), d.codigoProduto.trimmed());
        if (!primeiro(q))
            throw DbError(QStringLiteral("Produto ") + d.codigoProduto.trimmed() + QStringLiteral(" não encontrado!"));
        sequencial = q.num(QStringLiteral("sequencial_produto"));
    }

    // Declared outside the loop, so a lot found for one piece carries over to the next unless that
    // piece's own label replaces it.
    double idLoteEntrada = d.idLoteEntrada;
    double acumulado = 0;
    // The id of the piece being processed. It moves on only after a piece is written, so a refusal
    // always refers to the piece that was not.
    double id = idPesagem;
    // Shared exit of the refusals that keep earlier pieces. It captures by reference, so it sees
    // the current id and the lists as filled so far. The font size is handed to the caller along
    // with the message.
    auto recusar = [&](RecusaGravacao tipo, const QString &texto, int fonte, double peso) {
        resultado.recusa = tipo;
        resultado.mensagem = texto;
        resultado.tamanhoFonte = fonte;
        // Every refusal comes before its piece's write: it logs the number the piece would have had.
        resultado.descricaoLog = QStringLiteral(" ID_PESAGEM: ") + QString::number(id, 'f', 0) +
                                 QStringLiteral(" NÚMERO: ") +
                                 QString::number(numeroPrevisto(d.idOrdemProducao), 'f', 0) +
                                 QStringLiteral(" PESO: ") + numeroTexto(peso) + QStringLiteral(" ");
        // What earlier pieces wrote stays: the refusal concerns this piece only.
        tx.commit();
        ++m_comandos;
        return resultado;
    };

    // Sum of the tare shares already given to labelled pieces, kept apart from the weight because
    // the rack's tare is split on its own.
    double taraAcumulada = 0;
    for (int i = 1; i <= n; ++i) {
        // A hook rack read label by label: this piece is the one of its own label.
        const rastreio::EtiquetaColetada *peca = pecaDaGancheira(d, n, i);
        // The label's lot replaces the one in hand even when it is 0, which lets the quarter
        // lookup below supply a lot for this piece rather than keep the previous piece's.
        if (peca)
            idLoteEntrada = peca->ID_LOTE_ENTRADA;
        // A new query for each piece, so no value bound for the previous one can leak into this
        // one.
        Query grava(m_db, QString::fromLatin1(kSqlGravarPesagem));
        // The routine call names every argument, so every placeholder needs a value even when the
        // piece does not use it. These start as numeric nulls and the steps below overwrite what
        // applies. NUMERO is left null to the end, since the routine assigns the number.
        const QStringList nomes = {"ID_PESAGEM_DESOSSA",
                                   "NUMERO",
                                   "PESO",
                                   "ID_ORDEM_PRODUCAO",
                                   "SEQUENCIAL_PRODUTO",
                                   "ID_QUALIDADE_CARCACA",
                                   "ID_TIPIFICACAO_GADO",
                                   "ID_ESPECIE_GADO",
                                   "ID_PARAMETRO_LOTE",
                                   "ID_LOCAL_PRODUCAO",
                                   "ID_LOTE_ENTRADA",
                                   "ID_ENDERECO_ALMOXARIFADO",
                                   "ID_REGISTRO_ABATE",
                                   "BANDA",
                                   "TARA_GANCHEIRA",
                                   "TARA_CARRETILHA",
                                   "TARA_BALANCIM",
                                   "TARA_GANCHEIRA_PRODUTO",
                                   "TARA_CARRETILHA_PRODUTO",
                                   "ID_RECIPIENTE_INDUSTRIAL",
                                   "PESO_RECIPIENTE",
                                   "QTDE_VARA",
                                   "TARA_TOTAL_VARA",
                                   "ID_CARCACA_PESAGEM",
                                   "ID_TABELA_PCP_TENDAL",
                                   "ID_QUARTEIO",
                                   "CODIGO_ALMOXARIFADO",
                                   "ID_ENDERECO_ALMOXARIFADO_ABATE",
                                   "TARA",
                                   "ID_LINHA_PRODUCAO",
                                   "TIPO_PECA",
                                   "TIPO_MOVIMENTO",
                                   "QUANTIDADE",
                                   "TIPO_EMBALAGEM",
                                   "TARA_TOTAL",
                                   "TARA_EMBALAGEM",
                                   "TARA_CAIXA",
                                   "CODIGO_SIF",
                                   "ID_LOTE_ENTRADA_COMPOSTO",
                                   "PESO_COMPOSICAO",
                                   "TIPO_MOVIMENTO_COMPOSICAO",
                                   "ID_PARAMETRO_LOTE_COMPOSICAO",
                                   "QUANTIDADE_COMPOSICAO",
                                   "ID_LINHA_PRODUCAO_COMPOSICAO",
                                   "CODIGO_ALMOXARIFADO_COMPOSICAO"};
        for (const QString &nome : nomes)
            grava.bind(nome, nulo());
        for (const char *nome : {"USUARIO", "HORA_INICIO_DIA", "FORMA_ENTRADA", "ETIQUETA_RASTREABILIDADE",
                                 "NOME_TERMINAL", "FORMA_PESAGEM", "NUMERO_CAIXA", "NUMERO_CAIXA_COMPOSICAO",
                                 "ESPECIE_MOVIMENTO", "ESPECIE_MOVIMENTO_COMPOSICAO"})
            grava.bind(QString::fromLatin1(nome), textoNulo());
        grava.bindNull(QStringLiteral("DATA_VALIDADE"), QMetaType(QMetaType::QDate));
        // The three switches start off. Each is turned on only by the branch that also binds the
        // data the switch stands for.
        grava.bind(QStringLiteral("PRODUTO_COMPOSTO"), 0);
        grava.bind(QStringLiteral("INSERE_QUARTEIO"), 0);
        grava.bind(QStringLiteral("ATUALIZA_TARA_GANCHEIRA"), 0);

        // 1. The quarter of the piece: a box already in stock for it takes its lot. Without a
        // record and a box number nothing can match, so the lookup is skipped.
        bool achouQuarteio = false;
        // From here on, a labelled piece is identified by its own record, side and box, and any
        // other piece by the values of the weighing.
        const double registro = peca ? peca->ID_REGISTRO_ABATE : d.idRegistroAbate;
        const double bandaPeca = peca ? peca->BANDA : d.banda;
        const QString caixaPeca = (peca ? peca->CODBAR_ETIQUETA : d.codBarra).trimmed();
        if (registro != 0 || !caixaPeca.isEmpty()) {
            Query q(m_db, QString::fromLatin1(kSqlRegistroQuarteio));
            q.bind(QStringLiteral("ID_REGISTRO_ABATE"), registro);
            q.bind(QStringLiteral("TIPO_PECA"), d.tipoPeca);
            q.bind(QStringLiteral("BANDA"), bandaPeca);
            q.bind(QStringLiteral("numero_caixa"), caixaPeca);
            if (primeiro(q)) {
                // Finding a quarter rules out automatic quartering below, even when the lot was
                // already known and the lookup did not change it.
                achouQuarteio = true;
                if (idLoteEntrada == 0)
                    idLoteEntrada = q.num(QStringLiteral("ID_LOTE_ENTRADA"));
            }
        }
        // 2-3.
        const bool automatico = !d.semQuarteioAutomatico && quarteioAutomatico(d);
        // Last source for the lot: the label or the caller comes first, then the quarter found in
        // stock, and only then the lot that was read.
        if (idLoteEntrada == 0 && d.loteLido.temLinha)
            idLoteEntrada = d.loteLido.idLoteEntrada;

        // 4. Automatic quartering: the piece arrives without stock, so it becomes a quarter with
        // its own box, which this weighing consumes at once.
        double novoLote = 0;
        // A lookup that was skipped counts as not found, so a piece without record and box can
        // still be quartered here.
        if (!achouQuarteio && automatico && d.formaMovimentacao != QLatin1String("S")) {
            Query caixa(m_db, QString::fromLatin1(kSqlNumeroCaixa));
            caixa.bind(QStringLiteral("formato"), d.formatoNumeroCaixa);
            caixa.bind(QStringLiteral("imprime_empresa"), d.imprimeEmpresa);
            caixa.bind(QStringLiteral("id_linha_producao"), d.idLinhaProducao);
            primeiro(caixa);
            const QString numeroCaixa = caixa.text(QStringLiteral("numero_caixa"));
            // For a composite product the lot that was read becomes a component of the new
            // quarter. Its data goes into separate composition arguments, so it does not mix with
            // the data of the new box.
            if (d.leuProdutoComposto && d.loteLido.temLinha) {
                const LoteLido &l = d.loteLido;
                grava.bind(QStringLiteral("PRODUTO_COMPOSTO"), 1);
                grava.bind(QStringLiteral("ID_LOTE_ENTRADA_COMPOSTO"), l.idLoteEntrada);
                grava.bind(QStringLiteral("ESPECIE_MOVIMENTO_COMPOSICAO"), l.especieMovimento);
                grava.bind(QStringLiteral("NUMERO_CAIXA_COMPOSICAO"), l.numeroCaixa);
                grava.bind(QStringLiteral("TIPO_MOVIMENTO_COMPOSICAO"), l.tipoMovimento);
                grava.bind(QStringLiteral("PESO_COMPOSICAO"), l.peso);
                grava.bind(QStringLiteral("ID_PARAMETRO_LOTE_COMPOSICAO"), l.idParametroLote);
                grava.bind(QStringLiteral("QUANTIDADE_COMPOSICAO"), l.quantidade);
                grava.bind(QStringLiteral("ID_LINHA_PRODUCAO_COMPOSICAO"), l.idLinhaProducao);
                grava.bind(QStringLiteral("CODIGO_ALMOXARIFADO_COMPOSICAO"), l.codigoAlmoxarifado);
            }
            grava.bind(QStringLiteral("ID_QUARTEIO"), proximoNumero(QStringLiteral("vordo_pcp.sq_quarteio")));
            // Kept in a variable because the choice of lot in step 13 comes later and may prefer a
            // lot that was read.
            novoLote = proximoNumero(QStringLiteral("vordo_pcp.sq_lote_entrada"));
            grava.bind(QStringLiteral("INSERE_QUARTEIO"), 1);
            grava.bind(QStringLiteral("CODIGO_ALMOXARIFADO"), chave(d.codigoAlmoxarifadoProducao));
            // This is the carcass of the weighing; a labelled piece replaces it further down with
            // the one on its label.
            grava.bind(QStringLiteral("ID_CARCACA_PESAGEM"), chave(d.idCarcacaPesagem));
            grava.bind(QStringLiteral("TARA"), d.taraExibida);
            grava.bind(QStringLiteral("ID_LINHA_PRODUCAO"), chave(d.idLinhaProducao));
            grava.bind(QStringLiteral("FORMA_PESAGEM"), QStringLiteral("Q"));
            grava.bind(QStringLiteral("TIPO_PECA"), d.tipoPeca);
            grava.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
            grava.bind(QStringLiteral("TIPO_MOVIMENTO"), chave(d.tipoMovQuarteioEntrada));
            grava.bind(QStringLiteral("ESPECIE_MOVIMENTO"), d.especieRelacionadaQuarteio);
            // The expiry date is the production date plus the days of validity: 10 March with 5
            // days gives 15 March. Without a valid production date the argument keeps its null.
            if (d.dataProducao.isValid())
                grava.bind(QStringLiteral("DATA_VALIDADE"), d.dataProducao.addDays(d.diasValidade));
            grava.bind(QStringLiteral("QUANTIDADE"), 1);
            grava.bind(QStringLiteral("TIPO_EMBALAGEM"), 1);
            Query tara(m_db, QString::fromLatin1(kSqlTara));
            tara.bind(QStringLiteral("p_qtd_pc"), 1);
            tara.bind(QStringLiteral("p_qtd_cx"), 1);
            tara.bind(QStringLiteral("sequencial_produto"), sequencial);
            if (primeiro(tara)) {
                // The individual packaging counts once for each piece of the weighing and the
                // collective one only once: 4 pieces with 0.050 each and a collective 0.200 give
                // 0.400.
                grava.bind(QStringLiteral("TARA_EMBALAGEM"), tara.num(QStringLiteral("EMBALAGEM_INDIVIDUAL")) * n +
                                                                 tara.num(QStringLiteral("EMBALAGEM_COLETIVA")));
                // A negative gross weight comes from the product's packaging records, so the
                // message sends the operator there. If the query has no row, the check is skipped
                // and the packaging tares stay null.
                if (tara.num(QStringLiteral("TARA_TOTAL")) < 0)
                    return recusar(RecusaGravacao::TaraEmbalagem,
                                   QStringLiteral("Valor da tara do produto não pode ser menor que zero! Verifique no "
                                                  "cadastro do produto as embalagens cadastradas, embalagem individual "
                                                  "e coletiva!"),
                                   20, u);
                grava.bind(QStringLiteral("TARA_TOTAL"), tara.num(QStringLiteral("TARA_TOTAL")));
                grava.bind(QStringLiteral("TARA_CAIXA"), tara.num(QStringLiteral("PESO_EMBALAGEM")));
            }
            grava.bind(QStringLiteral("CODIGO_SIF"), chave(d.sif));
        }

        // 5.
        grava.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencial);
        // The order bound next is the station's; a label that names another order replaces it
        // below.
        grava.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), id);
        grava.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), d.idOrdemProducao);
        grava.bind(QStringLiteral("USUARIO"), d.usuario);
        grava.bind(QStringLiteral("FORMA_ENTRADA"), QString(letraFormaEntrada(d.formaEntrada)));

        // 6-7. Negative tares are a mistake of the operator or of the product's record.
        if (d.taraGancheira < 0)
            return recusar(RecusaGravacao::TaraGancheira,
                           QStringLiteral("Valor da tara gancheira não pode ser menor que zero!"), 20, u);
        // Both tares are the same for every piece, so these two checks can only refuse on the
        // first one, before anything has been written.
        if (d.taraCarretilha < 0)
            return recusar(RecusaGravacao::TaraCarretilha,
                           QStringLiteral("Valor da tara carretilha não pode ser menor que zero!"), 20, u);
        grava.bind(QStringLiteral("TARA_CARRETILHA"), d.taraCarretilha);
        grava.bind(QStringLiteral("TARA_BALANCIM"), chaveVariante(d.taraBalancim));
        // With several pieces the whole rack tare must not go on each of them. It stays null here,
        // and labelled pieces receive their share below.
        if (n <= 1)
            grava.bind(QStringLiteral("TARA_GANCHEIRA"), d.taraGancheira);
        grava.bind(QStringLiteral("TARA_CARRETILHA_PRODUTO"), d.taraCarretilhaProduto);
        grava.bind(QStringLiteral("TARA_GANCHEIRA_PRODUTO"), d.taraGancheiraProduto);

        // 8-10. The last piece takes what is left, so the pieces add up to the whole weight.
        if (modoLeitor)
            grava.bind(QStringLiteral("ID_REGISTRO_ABATE"), chave(d.idRegistroAbate));
        // The rounding loss lands on the last piece: 100.000 in 3 pieces is written as 33.333,
        // 33.333 and 33.334. A single piece is also the last, so it takes the full weight.
        const double peso = i == n ? d.pesoGravar - acumulado : u;
        grava.bind(QStringLiteral("PESO"), peso);
        // Only sides 1 and 2 are recorded; with another value the argument stays null.
        if (d.banda == 1 || d.banda == 2)
            grava.bind(QStringLiteral("BANDA"), d.banda);

        // 11. Classification of the carcass (none for industrialised orders) and the label.
        if (d.classificacaoVisivel && d.origemOrdem != QLatin1String("I")) {
            grava.bind(QStringLiteral("ID_QUALIDADE_CARCACA"), chaveVariante(d.idQualidadeCarcaca));
            grava.bind(QStringLiteral("ID_TIPIFICACAO_GADO"), chaveVariante(d.idTipificacaoGado));
            grava.bind(QStringLiteral("ID_ESPECIE_GADO"), chaveVariante(d.idEspecieGado));
        }
        if (modoLeitor && !d.etiqueta.isEmpty())
            grava.bind(QStringLiteral("ETIQUETA_RASTREABILIDADE"), d.etiqueta);
        if (peca) {
            // Each piece carries its own label's data and its share of the rack's tare, in whole
            // grams, the last piece taking what is left so that the shares add up to the tare.
            if (peca->SEQUENCIAL_PRODUTO != 0)
                grava.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), peca->SEQUENCIAL_PRODUTO);
            // A 0 on the label means it names no order, and the station's order bound above
            // stands.
            if (peca->ID_ORDEM_PRODUCAO != 0)
                grava.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), peca->ID_ORDEM_PRODUCAO);
            if (d.classificacaoVisivel) {
                // Here a 0 on the label does not fall back to the station's classification: it
                // becomes null and replaces what was bound above.
                grava.bind(QStringLiteral("ID_QUALIDADE_CARCACA"), chave(peca->ID_QUALIDADE));
                grava.bind(QStringLiteral("ID_TIPIFICACAO_GADO"), chave(peca->ID_TIPIFICACAO));
                grava.bind(QStringLiteral("ID_ESPECIE_GADO"), chave(peca->ID_ESPECIE));
            }
            grava.bind(QStringLiteral("ETIQUETA_RASTREABILIDADE"), peca->CODBAR_ETIQUETA);
            grava.bind(QStringLiteral("ID_CARCACA_PESAGEM"), chave(peca->ID_CARCACA_PESAGEM));
            grava.bind(QStringLiteral("ID_REGISTRO_ABATE"), chave(peca->ID_REGISTRO_ABATE));
            // The label decides the side as well, and a side other than 1 or 2 clears the one
            // taken from the weighing.
            grava.bind(QStringLiteral("BANDA"), peca->BANDA == 1 || peca->BANDA == 2 ? QVariant(peca->BANDA) : nulo());
            grava.bind(QStringLiteral("ATUALIZA_TARA_GANCHEIRA"), 1);
            // Under yield control the lot must be allowed for this piece's own species (one whose
            // label names none was checked with the station's before the write). A piece it may
            // not take undoes the whole rack.
            if (d.utilizaRendimento == 1 && peca->ID_ESPECIE != 0) {
                // The lot check runs its own query outside the counted path, so it is counted
                // here.
                ++m_comandos;
                if (!lotePermitido(m_db, {d.codigoEmpresaLinha, peca->ID_ESPECIE, d.idParametroLote, d.usuario,
                                          chave(d.idFamilia)})) {
                    // A fresh result is returned on purpose: the one in use may already list
                    // pieces of this rack, and without the commit those are not kept. The detail
                    // holds the species key for the caller's message.
                    ResultadoGravacao desfeita;
                    desfeita.recusa = RecusaGravacao::LoteEspecie;
                    desfeita.detalhe = QString::number(peca->ID_ESPECIE, 'f', 0);
                    return desfeita; // the bracket ends without a commit
                }
            }
            // The same split as for the weight: a rack tare of 5.000 on 3 pieces gives 1.666,
            // 1.666 and 1.668.
            const double tara = i == n ? d.taraGancheira - taraAcumulada : pesoUnitario(d.taraGancheira, n);
            grava.bind(QStringLiteral("TARA_GANCHEIRA"), tara);
            taraAcumulada += tara;
        }

        // 12.
        QVariant endereco = nulo();
        // The address that was read wins, but only in the reader modes; next comes the one
        // selected on the station, and otherwise it stays null.
        const double enderecoLido = peca ? peca->ID_ENDERECO_ALMOXARIFADO : d.idEnderecoAlmoxarifado;
        if (modoLeitor && enderecoLido != 0)
            endereco = enderecoLido;
        else if (!d.enderecoSelecionado.isNull() && d.enderecoSelecionado.isValid())
            endereco = d.enderecoSelecionado;
        grava.bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), endereco);

        // 13. The scale mode weighs without a label, so it never consumes a lot.
        if (d.formaEntrada == Balanca)
            idLoteEntrada = 0;
        // In the reader modes a known lot wins over the one just created for an automatic quarter;
        // in the other modes the new lot wins. After the reset above, the scale mode can only end
        // with a new lot or with none.
        double loteGravado = 0;
        if (modoLeitor && idLoteEntrada != 0)
            loteGravado = idLoteEntrada;
        else if (novoLote != 0)
            loteGravado = novoLote;
        else if (idLoteEntrada != 0)
            loteGravado = idLoteEntrada;
        grava.bind(QStringLiteral("ID_LOTE_ENTRADA"), chave(loteGravado));
        // The pieces of one hook rack may carry the same lot: only the first consumes it.
        grava.bind(QStringLiteral("BAIXAR_LOTE"), resultado.lotes.contains(loteGravado) ? 0 : 1);

        // 14.
        grava.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), d.usandoLocalProducao ? chave(d.idLocalProducao) : nulo());

        // 15. Yield control: the piece must belong to the order's family; the movement date
        // follows the production day.
        if (d.utilizaRendimento == 1) {
            // Two alternative checks. A rack read by reader and scale with a piece type is tested
            // against the family of that type. Otherwise the product is tested against the order's
            // family, unless there is none, the order's operation is R, the movement is S, or the
            // lot that was read already belongs to an item of the production table.
            if (d.formaEntrada == LeitorEBalanca && d.tipoPeca != 0) {
                Query q(m_db, QString::fromLatin1(kSqlParametroRendimento));
                q.bind(QStringLiteral("tipo_peca"), d.tipoPeca);
                q.bind(QStringLiteral("sequencial_produto"), sequencial);
                // From this point refusals log the piece's real weight instead of the common
                // share, which matters for the last piece.
                if (!primeiro(q))
                    return recusar(RecusaGravacao::FamiliaRendimento,
                                   QStringLiteral("O produto ") + d.codigoProduto.trimmed() + QStringLiteral(" - ") +
                                       d.descricaoProduto + textoFamiliaRendimento(d.tipoPeca),
                                   14, peso);
            } else if (d.idFamilia != 0 && d.operacaoOrdem != QLatin1String("R") &&
                       d.formaMovimentacao != QLatin1String("S") && d.loteLido.idItemTabelaPcp == 0) {
                Query q(m_db, QString::fromLatin1(kSqlFamilia));
                q.bind(QStringLiteral("ID_FAMILIA"), d.idFamilia);
                q.bind(QStringLiteral("CODIGO_PRODUTO"), d.codigoProduto.trimmed().toDouble());
                if (!primeiro(q))
                    return recusar(RecusaGravacao::Familia,
                                   QStringLiteral("Produto não permitido porque não pertence à Família ") +
                                       d.descricaoFamilia + QStringLiteral("!"),
                                   12, peso);
            }
            // The start of the day and the lot parameter are sent only under yield control;
            // otherwise both stay null.
            grava.bind(QStringLiteral("HORA_INICIO_DIA"), d.horaInicioDia);
            grava.bind(QStringLiteral("ID_PARAMETRO_LOTE"), chave(d.idParametroLote));
        }

        // 16-17.
        grava.bind(QStringLiteral("NOME_TERMINAL"), d.nomeTerminal);
        // Without a slaughter record there is no quarter to look for, so the query is skipped.
        if (d.idRegistroAbate != 0) {
            Query q(m_db, QString::fromLatin1(kSqlQuarteioExpedido));
            q.bind(QStringLiteral("id_registro_abate"), d.idRegistroAbate);
            q.bind(QStringLiteral("banda"), d.banda);
            q.bind(QStringLiteral("tipo_peca"), d.tipoPeca);
            q.bind(QStringLiteral("codigo_empresa"), d.codigoEmpresaLinha);
            // With a lot read in a reader mode only that lot is examined. A 0 turns the filter
            // off, so one shipped quarter of the same record, side and piece type in this company
            // is enough to refuse.
            q.bind(QStringLiteral("id_lote_entrada"),
                   modoLeitor && d.loteLido.temLinha ? d.loteLido.idLoteEntrada : 0.0);
            if (primeiro(q))
                return recusar(RecusaGravacao::QuarteioExpedido,
                               QStringLiteral("Esta etiqueta ja foi expedida no sistema!!"), 20, peso);
        }

        // 19. RFID tag bound to the weighing.
        if (d.utilizaRfid && !d.ultimaTag.isEmpty() && d.ultimaTag != QLatin1String("0") && vincularTag)
            vincularTag(d.ultimaTag, d.codigoEmpresaLinha);

        // 20-22.
        if (d.recipienteVisivel) {
            // When the container is not shown on the station, both arguments keep their null,
            // whatever values the weighing data holds.
            grava.bind(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), chaveVariante(d.idRecipienteIndustrial));
            grava.bind(QStringLiteral("PESO_RECIPIENTE"), chaveVariante(d.pesoRecipiente));
        }
        grava.bind(QStringLiteral("QTDE_VARA"), chaveVariante(d.qtdeVara));
        grava.bind(QStringLiteral("TARA_TOTAL_VARA"), d.taraTotalVara);
        // For an automatically quartered product the line's address replaces the one chosen in
        // step 12. A line address of 0 clears it.
        if (automatico)
            grava.bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), chave(d.idEnderecoAlmoxarifadoLinha));
        grava.bind(QStringLiteral("ID_TABELA_PCP_TENDAL"), chave(d.idTabelaPcpTendal));

        // 23-24. The destination check decides whether this piece is written at all.
        QVariantMap parametros;
        // The check receives the data of the piece itself: its own label on a rack, the values of
        // the weighing otherwise. The names are the keys the check reads, and their mixed case
        // must be kept because map lookups are case sensitive.
        parametros.insert(QStringLiteral("etiqueta_rastreabilidade"), peca ? peca->CODBAR_ETIQUETA : d.etiqueta);
        parametros.insert(QStringLiteral("id_registro_abate"), registro);
        parametros.insert(QStringLiteral("banda"), bandaPeca);
        parametros.insert(QStringLiteral("ID_CARCACA_PESAGEM"), peca ? peca->ID_CARCACA_PESAGEM : d.idCarcacaPesagem);
        // A refused piece ends the write as the other refusals do: nothing is written for it and
        // no label is printed for a weighing that does not exist.
        if (validarDestino && !validarDestino(parametros))
            return recusar(RecusaGravacao::Destino, QString(), 20, peso);
        // The order's number is taken by the write itself, as late as it can be: from then on
        // the order's lock is held until the transaction ends.
        if (!primeiro(grava))
            throw DbError(QStringLiteral("A pesagem não foi gravada."));
        // The routine returns the number it gave the piece, in its only column.
        const double numero = grava.value(0).toDouble();
        // It needs the weighing row to exist, so it must come after the write. It uses the id that
        // was just written, before the id moves on.
        Query capote(m_db, QString::fromLatin1(kSqlPesagemCapote));
        capote.bind(QStringLiteral("p_id_pesagem_desossa"), id);
        executar(capote);
        // The four lists grow together, so one index describes one piece in all of them. The lots
        // are also read back by later pieces to tell whether a lot was already consumed.
        resultado.pesagens.append(id);
        resultado.numeros.append(int(numero));
        resultado.pesos.append(peso);
        resultado.lotes.append(loteGravado);
        // Added only after the write, so the remainder for the last piece counts written weights
        // only.
        acumulado += peso;
        // A new id is drawn only when another piece follows, so the last piece does not use up a
        // number for nothing.
        if (i < n)
            id = proximoNumero(QStringLiteral("vordo_pec.sq_pesagem_desossa"));
    }

    // The only commit of a complete weighing. An exception thrown before it leaves the transaction
    // uncommitted, including the pieces already written.
    tx.commit();
    ++m_comandos;
    return resultado;
}

} // namespace estacao
