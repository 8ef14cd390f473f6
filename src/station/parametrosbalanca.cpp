/*
 * Loads a terminal's device settings from the database and writes back a single value, the serial
 * port of a scale. Loading runs one query that already merges station row, scale item and scale
 * model, then copies the columns into a value record through small readers that turn a column name
 * into text, integer or real. The record keeps the item's id, and the port writer takes it from
 * there, so load the record of the right item before storing a port. The address list is a
 * separate query whose item ids can be handed back to the loader.
 */
#include "station/parametrosbalanca.h"

#include "plugin/database.h"

namespace {

// The station row, one scale item's values over it (NVL(item, station)) and the item's model.
// Item 0 picks the default item, or the station alone when it has no items.
const char *const kSqlParametrizacao = R"SQL(SELECT /*ROTINASBALANCA*/
       COALESCE(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) AS ARMAZENA_BUFFER,
       COALESCE(PBI.BITS_DADOS, P.BITS_DADOS) AS BITS_DADOS,
       COALESCE(PBI.BITS_PARADA, P.BITS_PARADA) AS BITS_PARADA,
       COALESCE(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) AS BITS_SEGUNDOS,
       COALESCE(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) AS CARACTER_ESTAB,
       COALESCE(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) AS CARACTER_ZERADA,
       COALESCE(PBI.CASAS_DECIMAIS_ARREDONDA_PESO, P.CASAS_DECIMAIS_ARREDONDA_PESO) AS CASAS_DECIMAIS_ARREDONDA_PESO,
       COALESCE(PBI.CONTROLE_FLUXO, P.CONTROLE_FLUXO) AS CONTROLE_FLUXO,
       COALESCE(PBI.FIM_STRING, P.FIM_STRING) AS FIM_STRING,
       COALESCE(PBI.INICIO_STRING, P.INICIO_STRING) AS INICIO_STRING,
       COALESCE(PBI.INTERVALO_PESO, P.INTERVALO_PESO) AS INTERVALO_PESO,
       COALESCE(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) AS MASCARA_STRING_PESO,
       COALESCE(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) AS NUMERO_DECIMAIS,
       COALESCE(PBI.PARIDADE, P.PARIDADE) AS PARIDADE,
       COALESCE(PBI.PORTA, P.PORTA) AS PORTA,
       COALESCE(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) AS POSICOES_ESTAB,
       COALESCE(PBI.POSICOES_PESO, P.POSICOES_PESO) AS POSICOES_PESO,
       COALESCE(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) AS QUANTIDADE_VERIFICACAO_PESO,
       COALESCE(PBI.SLEEP, P.SLEEP) AS SLEEP,
       COALESCE(PBI.TAMANHO_STRING, P.TAMANHO_STRING) AS TAMANHO_STRING,
       COALESCE(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) AS UTILIZA_ESTABILIZACAO_BALANCA,
       COALESCE(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) AS VARIACAO_VERIFICACAO_PESO,
       COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) AS NOME_MODELO_BALANCA,
       COALESCE(B.ROTINA, 'G') AS ROTINA,
       COALESCE(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) AS FORMA_ENVIO_PESO,
       COALESCE(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) AS POSICAO_INICIO_SEQ_PESAGEM,
       COALESCE(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) AS TAMANHO_SEQ_PESAGEM,
       COALESCE(PBI.TAMANHO_BUFFER, 0) AS TAMANHO_BUFFER,
       PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, PBI.COMUNICACAO,
       PBI.ID_PARAMETRO_BALANCA_ITEM, PBI.DETECTAR_PORTA_SERIAL, PBI.IP, PBI.IP_PORTA,
       P.UTILIZA_ESTABILIZACAO_BALANCAO, P.ID_PARAMETRO_BALANCA, P.TERMINAL_SEM_PORTA_SERIAL,
       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.UTILIZA_RFID, P.TROCAR_PROD_BALANCA_ZERADA,
       P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2, P.TERMINAL_DIF,
       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR, P.BITS_SEGUNDOS_LEITOR,
       P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR, P.PARIDADE_LEITOR, P.CONTROLE_FLUXO_LEITOR,
       P.ENVIAR_FEEDBACK_LEITOR_SERIAL,
       P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,
       P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2, P.PARIDADE_LEITOR_2,
       P.CONTROLE_FLUXO_LEITOR_2, P.TAMANHO_STRING_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2, P.ATIVA_LEITOR_2,
       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH,
       P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH, P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH,
       P.CONTROLE_FLUXO_LEITOR_PH, P.TAMANHO_STRING_LEITOR_PH, P.NUMERO_DECIMAIS_MEDICAO_PH,
       P.POSICAO_INICIO_MEDICAO_PH, P.TAMANHO_MEDICAO_PH, P.UTILIZA_LEITOR_PH,
       P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR, P.EQUIP_CLAS_UTILIZA,
       P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_PARIDADE,
       P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_CONTROLE_FLUXO, P.EQUIP_CLAS_INICIO_TOUCINHO,
       P.EQUIP_CLAS_TAMANHO_TOUCINHO, P.EQUIP_CLAS_INICIO_LOMBO, P.EQUIP_CLAS_TAMANHO_LOMBO,
       P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM
  FROM VORDO_PCP.PARAMETRO_BALANCA P
  LEFT JOIN VORDO_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  LEFT JOIN VORDO_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA
 WHERE P.ESTACAO = :NOME_ESTACAO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND ((CAST(:ITEM_BALANCA AS numeric) <> 0 AND PBI.ID_PARAMETRO_BALANCA_ITEM = CAST(:ITEM_BALANCA AS numeric))
     OR (CAST(:ITEM_BALANCA AS numeric) = 0 AND COALESCE(PBI.PADRAO, 1) = 1))
 ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM
 LIMIT 1)SQL";

// One row per connection address of the terminal's scales, numbered as the scale list's INDICE
// numbers them.
const char *const kSqlEnderecos = R"SQL(SELECT /*ROTINASBALANCA*/
       ROW_NUMBER() OVER (ORDER BY PBI.PORTA, PBI.IP, PBI.IP_PORTA) - 1 AS INDICE,
       PBI.PORTA, MIN(PBI.ID_PARAMETRO_BALANCA_ITEM) AS ID_PARAMETRO_BALANCA_ITEM
  FROM VORDO_PCP.PARAMETRO_BALANCA_ITEM PBI
  JOIN VORDO_PCP.PARAMETRO_BALANCA PB ON PB.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA
 WHERE PB.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND PB.ESTACAO = :NOME_ESTACAO
 GROUP BY PBI.PORTA, PBI.IP, PBI.IP_PORTA
 ORDER BY PBI.PORTA, PBI.IP, PBI.IP_PORTA)SQL";

// The write happens inside a database function called through SELECT, so it is run like a query
// and its result row is not read.
const char *const kSqlGravarPorta = R"SQL(SELECT /*ROTINASBALANCA*/
       pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, :p_porta))SQL";

// For codes whose case must not matter, such as the routine, the ports and the model name: "com3"
// and "COM3" reach the record as the same value.
QString upper(const Query &q, const char *coluna)
{
    return q.text(QString::fromLatin1(coluna)).toUpper();
}

// Leaves the case alone, unlike upper(): frame characters, masks and parity texts may depend on
// it.
QString texto(const Query &q, const char *coluna)
{
    return q.text(QString::fromLatin1(coluna));
}

// Flags are read through this too. Some are then compared with 1 and stored as bool, others keep
// the raw number, so check the field before testing it.
int inteiro(const Query &q, const char *coluna)
{
    return q.integer(QString::fromLatin1(coluna));
}

// Serial stop bits may be 1.5, which an integer read would cut to 1.
double real(const Query &q, const char *coluna)
{
    return q.num(QString::fromLatin1(coluna));
}

} // namespace

// A nonzero item must belong to this station and company, or no row comes back. Item 0 accepts
// items whose PADRAO is 1 or NULL and takes the lowest id: with items 5 (PADRAO 0), 7 (1) and 9
// (NULL) it loads 7. A station without items passes the same test because the outer join leaves
// PADRAO NULL, and its own values then stand. If its items all have PADRAO 0, item 0 finds
// nothing.
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &estacao,
                                                           double idParametroBalancaItem)
{
    TParametrizacaoPeriferico p;
    // Set before the query because the early return below hands this record back; both ids are
    // then 0.
    p.id_parametro_balanca_item = 0;
    p.id_parametro_balanca = 0;

    Query q(QString::fromUtf8(kSqlParametrizacao));
    q.bind(QStringLiteral("NOME_ESTACAO"), estacao);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    // The id travels as a double in the program but is bound as a whole number, so any fraction is
    // dropped before the SQL compares it.
    q.bind(QStringLiteral("ITEM_BALANCA"), qint64(idParametroBalancaItem));
    // LIMIT 1 leaves at most one row, so one step is enough and no loop is needed.
    if (!q.first())
        return p;

    // Set only once a row exists, so callers can tell a configured terminal from one that got the
    // cleared record.
    p.Parametrizado = true;
    // The query supplies 'G' when the item has no model or the model has no routine, so a station
    // without items arrives here as "G".
    p.TipoRotinaBalanca = upper(q, "ROTINA");
    p.PortaComunicacao = upper(q, "PORTA");
    // Communication type, IP and IP port exist on the item only. There is no station value behind
    // them, so without an item these columns are NULL.
    p.balancaComunicacao = texto(q, "COMUNICACAO");
    p.balancaIP = texto(q, "IP");
    p.balancaIpPorta = qint16(inteiro(q, "IP_PORTA"));
    p.BitsSegundos = inteiro(q, "BITS_SEGUNDOS");
    p.BitsDados = inteiro(q, "BITS_DADOS");
    p.BitsParada = real(q, "BITS_PARADA");
    // Parity and flow control are stored as words. The same two converters serve the scale, the
    // readers and the classification equipment, so a change in them affects all of these devices.
    p.Paridade = paridadeDeTexto(texto(q, "PARIDADE"));
    p.ControleFluxo = controleFluxoDeTexto(texto(q, "CONTROLE_FLUXO"));
    p.CaracterInicio = inteiro(q, "INICIO_STRING");
    p.CaracterFim = inteiro(q, "FIM_STRING");
    p.TamanhoString = inteiro(q, "TAMANHO_STRING");
    p.NumeroDecimais = inteiro(q, "NUMERO_DECIMAIS");
    p.PosicoesInicioPeso = inteiro(q, "POSICOES_PESO");
    p.PosicoesInicioEstab = inteiro(q, "POSICOES_ESTAB");
    // Only the first character counts: "EST" becomes "E", and an empty column stays an empty
    // string.
    p.CaracterEstab = texto(q, "CARACTER_ESTAB").left(1);
    p.UtilizaEstabilizacaoBalanca = inteiro(q, "UTILIZA_ESTABILIZACAO_BALANCA");
    p.QuantidadeVerificacaoPeso = inteiro(q, "QUANTIDADE_VERIFICACAO_PESO");
    p.TempoEspera = inteiro(q, "SLEEP");
    // Comes from the item alone, and is copied again near the end into protocoloCapturaPeso.
    p.protocoloBalancaPrix = qint16(inteiro(q, "PROTOCOLO_CAPTURA_PESO"));
    p.ComandoLeituraPrix = qint16(inteiro(q, "COMANDO_LEITURA_BALANCA"));
    p.detectar_porta_serial = qint16(inteiro(q, "DETECTAR_PORTA_SERIAL"));
    p.id_parametro_balanca_item = q.value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
    p.TerminalSemPortaSerial = inteiro(q, "TERMINAL_SEM_PORTA_SERIAL");

    // The reader columns come from the station row alone, so they are the same whichever scale
    // item was chosen.
    p.TipoLeitor = texto(q, "TIPO_LEITOR");
    p.PortaComunicacaoLeitor = upper(q, "PORTA_LEITOR");
    p.StringInicioLeitor = texto(q, "STRING_INICIO_LEITOR");
    p.StringFimLeitor = texto(q, "STRING_FIM_LEITOR");
    p.BitsSegundosLeitor = inteiro(q, "BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = inteiro(q, "BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = real(q, "BITS_PARADA_LEITOR");
    p.ParidadeLeitor = paridadeDeTexto(texto(q, "PARIDADE_LEITOR"));
    p.ControleFluxoLeitor = controleFluxoDeTexto(texto(q, "CONTROLE_FLUXO_LEITOR"));

    // True for exactly 1; any other number counts as off.
    p.ArmazenaBuffer = inteiro(q, "ARMAZENA_BUFFER") == 1;
    // The model row's name wins; without a model the query falls back to the station's own BALANCA
    // text.
    p.Balanca = upper(q, "NOME_MODELO_BALANCA");
    // Column and field go by different names here (CARACTER_ZERADA and CaracterOsc), so search for
    // both before changing either.
    p.CaracterOsc = texto(q, "CARACTER_ZERADA").left(1);
    p.MascaraStringPeso = texto(q, "MASCARA_STRING_PESO");
    p.UtilizaEstabilizacaoBalancao = inteiro(q, "UTILIZA_ESTABILIZACAO_BALANCAO");
    // An item setting only; the query turns a missing value into 0 instead of looking at the
    // station.
    p.TamanhoBuffer = inteiro(q, "TAMANHO_BUFFER");
    p.VariacaoVerificacaoPeso = inteiro(q, "VARIACAO_VERIFICACAO_PESO");
    p.IntervaloPeso = real(q, "INTERVALO_PESO");
    p.EnviarFeedBackLeitorSerial = inteiro(q, "ENVIAR_FEEDBACK_LEITOR_SERIAL");
    p.FormaEnvioPeso = texto(q, "FORMA_ENVIO_PESO");
    // Start and length fall back from the item to the scale model, not to the station.
    p.PosicaoInicioIndicadorPesagem = inteiro(q, "POSICAO_INICIO_SEQ_PESAGEM");
    p.TamanhoIndicadorPesagem = inteiro(q, "TAMANHO_SEQ_PESAGEM");

    // The second reader's settings are copied whether or not this flag is set, so whoever opens
    // the port has to test the flag.
    p.AtivaLeitor2 = inteiro(q, "ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = upper(q, "PORTA_LEITOR_2");
    p.TipoLeitor2 = texto(q, "TIPO_LEITOR_2");
    p.StringInicioLeitor2 = texto(q, "STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = texto(q, "STRING_FIM_LEITOR_2");
    p.BitsSegundosLeitor2 = inteiro(q, "BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = inteiro(q, "BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = real(q, "BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = paridadeDeTexto(texto(q, "PARIDADE_LEITOR_2"));
    p.ControleFluxoLeitor2 = controleFluxoDeTexto(texto(q, "CONTROLE_FLUXO_LEITOR_2"));
    // The column is shortened to ENV_ where the first reader's begins with ENVIAR_; the name must
    // match the SELECT list exactly.
    p.EnviarFeedBackLeitorSerial2 = inteiro(q, "ENV_FEEDBACK_LEITOR_SERIAL_2");

    // As with the second reader, the settings are filled in even when UTILIZA_LEITOR_PH is off.
    p.PortaComunicacaoLeitorPH = upper(q, "PORTA_LEITOR_PH");
    p.TipoLeitorPH = texto(q, "TIPO_LEITOR_PH");
    p.BitsSegundosLeitorPH = inteiro(q, "BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = inteiro(q, "BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = real(q, "BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = paridadeDeTexto(texto(q, "PARIDADE_LEITOR_PH"));
    p.ControleFluxoLeitorPH = controleFluxoDeTexto(texto(q, "CONTROLE_FLUXO_LEITOR_PH"));
    p.TerminalPossuiLeitorPH = inteiro(q, "UTILIZA_LEITOR_PH");
    p.StringInicioLeitorPH = texto(q, "STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = texto(q, "STRING_FIM_LEITOR_PH");
    p.TamanhoMedicaoPH = inteiro(q, "TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = inteiro(q, "POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = inteiro(q, "NUMERO_DECIMAIS_MEDICAO_PH");

    p.UsaSpoolImpressaoEtiqueta = inteiro(q, "USA_SPOOL_IMPRESSAO_ETIQUETA") == 1;
    p.utilizaRFID = inteiro(q, "UTILIZA_RFID");

    p.EquipClasConfirmacaoAuto = inteiro(q, "EQUIP_CLAS_CONFIRMACAO_AUTO") == 1;
    p.EquipClasCarcIniStr = texto(q, "EQUIP_CLAS_CARC_INI_STR");
    p.EquipClasCarcFimStr = texto(q, "EQUIP_CLAS_CARC_FIM_STR");
    p.EquipClasPortaComunicacao = upper(q, "EQUIP_CLAS_PORTA");
    p.EquipClasBitsSegundos = inteiro(q, "EQUIP_CLAS_BITS_SEGUNDOS");
    p.EquipClasBitsDados = inteiro(q, "EQUIP_CLAS_BITS_DADOS");
    p.EquipClasBitsParada = inteiro(q, "EQUIP_CLAS_BITS_PARADA");
    p.EquipClasParidade = paridadeDeTexto(texto(q, "EQUIP_CLAS_PARIDADE"));
    p.EquipClasControleFluxo = controleFluxoDeTexto(texto(q, "EQUIP_CLAS_CONTROLE_FLUXO"));
    // Each measure is a pair of start position and length. The fields are 16 bits wide, so column
    // values must stay within 32767.
    p.PosicaoInicialToucinho = qint16(inteiro(q, "EQUIP_CLAS_INICIO_TOUCINHO"));
    p.TamanhoToucinho = qint16(inteiro(q, "EQUIP_CLAS_TAMANHO_TOUCINHO"));
    p.PosicaoInicialLombo = qint16(inteiro(q, "EQUIP_CLAS_INICIO_LOMBO"));
    p.TamanhoLombo = qint16(inteiro(q, "EQUIP_CLAS_TAMANHO_LOMBO"));
    p.PosicaoCarneMagra = qint16(inteiro(q, "EQUIP_CLAS_INICIO_PCM"));
    p.TamanhoCarneMagra = qint16(inteiro(q, "EQUIP_CLAS_TAMANHO_PCM"));

    // Copies a field filled above, so it has to stay below that assignment or it would pick up the
    // value of a fresh record.
    p.protocoloCapturaPeso = p.protocoloBalancaPrix;
    p.trocarProdBalancaZerada = inteiro(q, "TROCAR_PROD_BALANCA_ZERADA");
    p.portaImpressora1 = texto(q, "PORTA_IMPRESSORA_1");
    p.portaImpressora2 = texto(q, "PORTA_IMPRESSORA_2");
    p.terminalDIF = inteiro(q, "TERMINAL_DIF");
    p.id_parametro_balanca = q.value(QStringLiteral("ID_PARAMETRO_BALANCA"));
    return p;
}

// Scales that share port, IP and IP port form one entry. With items 5 and 7 on COM1 and item 9 on
// COM2, and no IP values, the list is {0, 5} and {1, 9}: the index starts at 0 and the lowest id
// stands for the group. An unknown station gives an empty list.
QList<EnderecoBalanca> enderecosBalancas(int codigoEmpresa, const QString &estacao)
{
    QList<EnderecoBalanca> enderecos;
    Query q(QString::fromUtf8(kSqlEnderecos));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), double(codigoEmpresa));
    q.bind(QStringLiteral("NOME_ESTACAO"), estacao);
    q.exec();
    // The braces fill EnderecoBalanca by position, index first and item id second, so the order of
    // its fields must not change.
    while (q.next())
        enderecos.append({q.integer(QStringLiteral("INDICE")), q.num(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"))});
    return enderecos;
}

// The item is taken from the record, so pass the one loaded for the scale on which the port was
// found, not another item's record of the same station.
void gravarPortaSerialBalanca(const TParametrizacaoPeriferico &parametro, const QString &porta)
{
    // Trimming serves only this test: "  " is dropped, while " COM3" would be passed on with its
    // leading blank.
    if (porta.trimmed().isEmpty())
        return;
    Query q(QString::fromUtf8(kSqlGravarPorta));
    q.bind(QStringLiteral("p_id_parametro_balanca_item"), parametro.id_parametro_balanca_item.toDouble());
    q.bind(QStringLiteral("p_porta"), porta);
    q.exec();
}
