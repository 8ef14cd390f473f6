// The hand-off from the station to the record writer: every value a weighing row, its stock lot
// and its automatic quarter need, read from the screen in this one place.
#include "framework/mensagem.h"
#include "framework/numedit.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

// A member of DadosPesagem left out of the initializer below would silently be written as its
// default (a null column in the plant's stock records): make it a compile error instead.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

using namespace estacao;

namespace {

// The key of the row a lookup selector shows; null when it shows none.
QVariant chaveDoSeletor(const QComboBox *seletor, const Dataset &lista, const QString &coluna)
{
    if (seletor->currentIndex() < 0 || seletor->currentText().isEmpty())
        return {};
    return lista.fieldAt(seletor->currentIndex(), coluna);
}

bool mostrado(const QWidget *painel, const QWidget *tela)
{
    return painel->isVisibleTo(tela);
}

} // namespace

DadosPesagem TF_PesagemDesossaDetalhe::dadosPesagem(int pecas)
{
    const TF_PesagemDesossa &lista = *F_PesagemDesossa;
    const Dataset &ordem = lista.Q_PesagemDesossa;
    const Dataset &linha = lista.Q_Linha;
    const QString codigoProduto = Edit3->text().trimmed();
    // The weight field holds the net to record (a typed weight, or a box's own weight): no tare
    // was taken off it, and the row records none. A weight from the scale records the tares taken
    // off it, so that the row's weight is always its gross less its tares.
    const int modo = formaEntrada();
    const bool digitado = modo == Manual || modo == Leitor || ChkPesagemManual->isChecked();
    const bool recipiente = !digitado && mostrado(pnlRecipienteIndustrial, this) && !Q_RecipienteIndustrial.isEmpty();
    // The scale and manual modes read no label: what a label read in another mode named, and
    // that is no longer in the label field, is not what they weigh (its lot would be consumed,
    // its carcass checked, by a weighing of something else).
    const bool comEtiqueta = usaLeitor(formaEntrada()) || !Edit6->text().trimmed().isEmpty();
    const IdentidadeGravada caixa = m_sessao.identidadeParaGravar(comEtiqueta);
    return DadosPesagem{
        .idOrdemProducao = idOrdemSelecionada(),
        .codigoProduto = codigoProduto,
        .sequencialProduto = 0, // the writer reads it by the product code
        .descricaoProduto = Label13->text(),
        .origemOrdem = ordem.text(QStringLiteral("ORIGEM")),
        .operacaoOrdem = ordem.text(QStringLiteral("OPERACAO")),
        .idFamilia = ordem.num(QStringLiteral("ID_FAMILIA")),
        .descricaoFamilia = ordem.text(QStringLiteral("DESC_FAMILIA")),
        .formaEntrada = formaEntrada(),
        .usuario = Usuario_conectado,
        .nomeTerminal = nomeTerminal,

        .pesoGravar = m_sessao.pesoGravar(),
        .pecas = pecas,

        .idLoteEntrada = caixa.idLoteEntrada,
        .loteLido = comEtiqueta ? loteLido() : LoteLido{},
        .idRegistroAbate = caixa.idRegistroAbate,
        .banda = caixa.banda,
        .idCarcacaPesagem = caixa.idCarcacaPesagem,
        .idEnderecoAlmoxarifado = caixa.idEnderecoAlmoxarifado,
        .tipoPeca = caixa.tipoPeca,
        .etiqueta = Edit6->text(),
        .codBarra = CodBarra,
        .enderecoSelecionado =
            chaveDoSeletor(DBLookupComboBox4, Q_Enderecamento, QStringLiteral("ID_ENDERECO_ALMOXARIFADO")),
        .classificacaoVisivel = mostrado(pnlDadosEspecie, this),
        .idQualidadeCarcaca =
            chaveDoSeletor(DBLookupComboBox3, Q_QualidadeCarcaca, QStringLiteral("ID_QUALIDADE_CARCACA")),
        .idTipificacaoGado =
            chaveDoSeletor(DBLookupComboBox2, Q_SiglaTipificacao, QStringLiteral("ID_TIPIFICACAO_GADO")),
        .idEspecieGado = chaveDoSeletor(DBLookupComboBox1, Q_Especie, QStringLiteral("ID_ESPECIE_GADO")),

        // A negative tare in a field is refused by the writer whatever the weight: it stays.
        .taraGancheira = digitado ? std::min(0.0, edtTaraGancheira->Value()) : edtTaraGancheira->Value(),
        .taraCarretilha = digitado ? std::min(0.0, NumEdit1->Value()) : NumEdit1->Value(),
        .taraBalancim = !digitado && chkBalancim->isChecked() ? QVariant(edtTaraBalancim->Value()) : QVariant(),
        .taraGancheiraProduto = tara_gancheira_produto,
        .taraCarretilhaProduto = tara_carretilha_produto,
        // The tare display shows the total tare with its minus sign.
        .taraExibida = digitado ? 0 : Label19->text().remove(u',').toDouble(),

        .recipienteVisivel = recipiente,
        .idRecipienteIndustrial = recipiente ? chaveDoSeletor(cmbRecipienteIndustrial, Q_RecipienteIndustrial,
                                                              QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"))
                                             : QVariant(),
        .pesoRecipiente = recipiente
                              ? chaveDoSeletor(cmbRecipienteIndustrial, Q_RecipienteIndustrial, QStringLiteral("PESO"))
                              : QVariant(),
        .qtdeVara = digitado ? 0 : edtVaras->Value(),
        .taraTotalVara = digitado ? 0 : vTaraTotalVara,

        .utilizaRendimento = utiliza_rendimento,
        .idParametroLote = id_parametro_lote,
        .horaInicioDia = Q_Parametros.text(QStringLiteral("HORA_INICIO_DIA")),
        .usandoLocalProducao = lista.UsandoLocalProducao,
        .idLocalProducao = double(lista.LocalProducao),
        .idTabelaPcpTendal = id_tabela_pcp_tendal,

        .idLinhaProducao = linha.num(QStringLiteral("ID_LINHA_PRODUCAO")),
        .codigoEmpresaLinha = linha.integer(QStringLiteral("CODIGO_EMPRESA")),
        .codigoAlmoxarifadoProducao = linha.num(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO")),
        .idEnderecoAlmoxarifadoLinha = linha.num(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")),

        .formaMovimentacao = vFormaMovimentacao,
        .formatoNumeroCaixa = Q_ParametroNumeroEtiqueta.text(QStringLiteral("FORMATO_NUMERO_CAIXA")),
        .imprimeEmpresa = Q_ParametroNumeroEtiqueta.integer(QStringLiteral("IMPRIME_EMPRESA")),
        .sif = Q_ParametroNumeroEtiqueta.num(QStringLiteral("SIF")),
        .tipoMovQuarteioEntrada = Q_Parametros.num(QStringLiteral("TIPO_MOV_QUARTEIO_ENTRADA")),
        .especieRelacionadaQuarteio = Q_Parametros.text(QStringLiteral("ESPECIE_RELACIONADA_QUARTEIO")),
        .dataProducao = lista.AdrockDateTimeEdit1->date(),
        .diasValidade = buscarValor(QStringLiteral("VORDO_VEN.PRODUTO"), QStringLiteral("DIAS_VALIDADE"),
                                    QStringLiteral("CODIGO_PRODUTO"), codigoProduto.toDouble())
                            .toInt(),
        .leuProdutoComposto = LeuProdutoCompostoBalanca,

        .utilizaRfid = utiliza_rfid,
        .ultimaTag = UltimaTag.toString(),

        .semQuarteioAutomatico = false,
        .etiquetasGancheira = etiquetasGancheira(),
    };
}

LoteLido TF_PesagemDesossaDetalhe::loteLido() const
{
    // The stock lot of the label read (Q_LoteEntrada); without a label there is none, and the
    // writer then consumes no lot of a label.
    const std::optional<rastreio::LoteEtiqueta> &lote = leituraEtiqueta.loteEntrada;
    if (!lote)
        return LoteLido{};
    return LoteLido{
        .temLinha = true,
        .idLoteEntrada = lote->idLoteEntrada,
        .idItemTabelaPcp = lote->idItemTabelaPcp,
        .especieMovimento = lote->especieMovimento,
        .tipoMovimento = lote->tipoMovimento,
        .numeroCaixa = lote->numeroCaixa,
        .peso = lote->peso,
        .idParametroLote = lote->idParametroLote,
        .quantidade = lote->quantidade,
        .idLinhaProducao = lote->idLinhaProducao,
        .codigoAlmoxarifado = lote->codigoAlmoxarifado,
    };
}

void TF_PesagemDesossaDetalhe::ligarGravacao(GravacaoPesagem &gravacao)
{
    // The running number of each piece is taken by the writer itself, under the order's lock
    // inside the write's transaction: a number read here could already be another station's.
    // The tag on the weighed piece is released with its links once the piece is weighed.
    gravacao.vincularTag = [this](const QString &tag, int codigoEmpresa) {
        vincularTagRfid(tag, 0, 0, 0, 0, codigoEmpresa);
        pesouRFID = true;
    };
    // Each piece's label is checked against the order's destinations just before it is written.
    m_recusaDestinoGravacao.reset();
    gravacao.validarDestino = [this](const QVariantMap &parametros) { return gravarPesagemValidada(parametros); };
}

void TF_PesagemDesossaDetalhe::encerrarRecusaGravacao(const ResultadoGravacao &resultado)
{
    // The weight-rejection notice logs this when cancelled.
    Mensagem = resultado.descricaoLog;
    switch (resultado.recusa) {
    case RecusaGravacao::Nenhuma:
        return;
    case RecusaGravacao::TaraEmbalagem:
        mostrarMensagemPainel(resultado.mensagem);
        break;
    case RecusaGravacao::TaraGancheira:
        recusarTaraNegativa(edtTaraGancheira, resultado.mensagem);
        break;
    case RecusaGravacao::TaraCarretilha:
        recusarTaraNegativa(NumEdit1, resultado.mensagem);
        break;
    case RecusaGravacao::FamiliaRendimento:
        avisoRejeicao(resultado.mensagem, resultado.tamanhoFonte);
        // The next label can be read at once.
        if (parametroPeriferico.TipoLeitor == QLatin1String("L")) {
            Edit6->setEnabled(true);
            Edit6->setFocus();
        }
        break;
    case RecusaGravacao::Familia:
        fecharPesagemAberta();
        marcarGancheira();
        avisoRejeicao(resultado.mensagem, resultado.tamanhoFonte);
        Edit4->setFocus();
        break;
    case RecusaGravacao::Destino:
        if (m_recusaDestinoGravacao)
            recusarLeitura(*m_recusaDestinoGravacao);
        m_recusaDestinoGravacao.reset();
        break;
    case RecusaGravacao::LoteEspecie:
        TocarSom(1);
        mostrarMensagem(tr("Lote Informado não permitido para o usuário ou Espécie de Gado código ") +
                            resultado.detalhe + tr(". Checar Cadastro de permissões do Lote e Espécies de Gado!!!"),
                        20);
        rearmarLeitor();
        break;
    case RecusaGravacao::QuarteioExpedido:
        mostrarMensagemPainel(resultado.mensagem);
        rearmarLeitor();
        marcarGancheira();
        if (CheckBox2->isChecked()) {
            Edit6->setEnabled(true);
            Edit6->clear();
            Edit6->setFocus();
            CodBarra.clear();
        }
        break;
    }
    v_erro = true;
}
