// Label reading at the station: how a read arrives (reader packet, typed label, typed code),
// the dispatch of one read by its format, and the box label's validation before the weighing
// opens and again before it is written. The rules themselves live in traceability/.
#include "devices/conexaobalanca.h"
#include "devices/rotinabalanca.h"
#include "framework/caixas.h"
#include "framework/mensagem.h"
#include "framework/numedit.h"
#include "plugin/database.h"
#include "plugin/errorhook.h"
#include "plugin/textocontrole.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "traceability/codigobarras.h"
#include "traceability/textosleitura.h"
#include "traceability/validacaoetiqueta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSerialPort>

#include <QSpinBox>
#include <QToolButton>
#include <optional>

using namespace estacao;
using namespace rastreio;

namespace {

bool podeReceberFoco(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

bool modoLeitor(int modo)
{
    return modo == Leitor || modo == LeitorEBalanca;
}

} // namespace

// A read, from whatever way it came. Reads arriving while one is processed (its messages let
// the reader's packets through) wait their turn: each is processed once, in order.
void TF_PesagemDesossaDetalhe::DataPacketLeitorPacket(const QString &Str)
{
    FilaLeituras &fila = leituraEtiqueta.fila;
    if (!fila.chegou(Str))
        return;
    while (const std::optional<QString> leitura = fila.proxima()) {
        try {
            lerUmaLeitura(*leitura);
        } catch (...) {
            // The next read is processed on its own; this one's error is shown as any other.
            reportCurrentException();
        }
    }
}

void TF_PesagemDesossaDetalhe::LerCodigoBarraAcumulado(const QString &StringLida)
{
    DataPacketLeitorPacket(StringLida);
}

void TF_PesagemDesossaDetalhe::lerUmaLeitura(const QString &Str)
{
    // 1-2. Both printings of a quarter's side (letter or digit) are one code. A control
    // character (a NUL a reader or a paste let through) is no part of any label.
    CodBarra = semCaracteresDeControle(Str).trimmed();
    if (classificarLeitura(CodBarra) == FormatoEtiqueta::Quarteio)
        CodBarra = normalizarLadoQuarteio(CodBarra);
    if (Edit6->text().trimmed() != CodBarra)
        Edit6->setText(CodBarra);
    m_leituraEmCurso = CodBarra;
    const auto fimLeitura = qScopeGuard([this] { m_leituraEmCurso.clear(); });
    m_sessao.definirNovaPesagem(!Panel9->isVisible());
    const int modo = formaEntrada();
    // 3.
    if (!CodBarra.isEmpty()) {
        prepararLeitor();
        const FormatoEtiqueta formato = classificarLeitura(CodBarra);
        const bool quarteio = CodBarra.startsWith(u'R') && formato != FormatoEtiqueta::AgrupadaPorLote;
        if (quarteio || (formato != FormatoEtiqueta::AgrupadaPorLote && podeReceberFoco(Edit3))) {
            if (!consultaDiretaEstoque(quarteio)) {
                liberarLeitor();
                return;
            }
        }
        processarLeitura();
        if (!CheckBox2->isChecked()) {
            if (modo == Leitor)
                focusNextChild();
            else if (podeReceberFoco(Edit2))
                Edit2->setFocus();
        }
        liberarLeitor();
        if (!CheckBox2->isChecked() && modo == Leitor) {
            Edit6->setEnabled(true);
            Edit6->clear();
        }
        CodBarra.clear();
    } else {
        // A label of blanks (or a reader's empty line) reads nothing: the operator is told.
        TocarSom(1);
        mostrarMensagem(tr("Etiqueta em branco: nada foi lido. Leia a etiqueta novamente."), 20);
    }
    // 4. Typing is a one-shot in the pure reader mode.
    if (CheckBox2->isChecked() && modo == Leitor && CheckBox2->isVisible())
        CheckBox2->setChecked(false);
    // 5.
    if (modo == Balanca || modo == LeitorEBalanca) {
        m_sessao.definirPesando(!v_erro);
        m_sessao.exigirPesoNovo();
    }
}

// The stock lot of the whole read, looked up before the dispatch: it chooses the product (and
// the order) for the operator. False when the read ends here.
bool TF_PesagemDesossaDetalhe::consultaDiretaEstoque(bool quarteio)
{
    const int empresa = F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    const std::optional<LoteEtiqueta> lote = lerLoteEntrada(dataBase(), CodBarra, empresa);
    if (lote && lote->formaMovimentacao == QLatin1String("S") && lote->movimentacaoProducao == QLatin1String("M")) {
        Edit3->setText(lote->codigoProduto);
        Edit3Exit();
        mostrarMensagem(tr("Operação não permitida! Produto não configurado para utilizar movimentação da produção "
                           "com Etiqueta!"),
                        20);
        limparEtiquetaCompleto();
        return false;
    }
    // The origin check reads the lot of this read.
    leituraEtiqueta.loteEntrada = lote;
    if (!quarteio) {
        if (lote) {
            localizaOPMateriaPrima(lote->sequencialProduto);
            if (origemRecusada())
                return false;
            Edit3->setText(lote->codigoProduto);
            Edit3->setFocus();
            Edit3Exit();
        }
        return true;
    }
    // A quartering code may name its stock lot directly.
    EntradaEtiqueta e = entradaEtiqueta(CodBarra);
    std::optional<Recusa> recusa;
    if (lote && lote->especieMovimento == QLatin1String("DEV") && lote->liberado == 0)
        recusa = Recusa{'C', textoRecusa(textos::kDevolucaoAberta), 20, FormaMensagem::Dialogo, false, Cauda::Completa,
                        true};
    if (!recusa && lote)
        recusa = verificarRastreio(*lote, e.idRecepcaoItemRastreado);
    if (recusa) {
        recusarLeitura(*recusa);
        return false;
    }
    double automatico = 0;
    double produtoQuarteio = 0;
    if (!aplicarQuarteioAutomatico(&automatico, &produtoQuarteio))
        return false;
    if (!lote && !(modoLeitor(formaEntrada()) && automatico == 1)) {
        mostrarMensagem(tr("Etiqueta não localizada no estoque!"), 20);
        limparEtiquetaCompleto();
        return false;
    }
    // A refused slaughter date ends the read: its label is not read on.
    if (!verificarLoteAbateEtiqueta(lote ? lote->sequencialProduto : produtoQuarteio, CodBarra.mid(1, 13).toDouble()))
        return false;
    if (origemRecusada())
        return false;
    if (lote)
        localizaOPMateriaPrima(lote->sequencialProduto);
    return true;
}

// The origin check of a read with the label field filled: a refused origin empties the field
// and abandons the read.
bool TF_PesagemDesossaDetalhe::origemRecusada()
{
    if (Edit6->text().trimmed().isEmpty() || !verificarProcedenciaLeitura())
        return false;
    Edit6->clear();
    return true;
}

// A selected order whose product is quartered automatically chooses that product and its
// tendal table (QUARTEIO_AUTOMATICO 1 in `automatico`). False when the table refuses: the read
// ends there.
bool TF_PesagemDesossaDetalhe::aplicarQuarteioAutomatico(double *automatico, double *sequencialProduto)
{
    const ProdutoQuarteio p =
        verificaQuarteioAutomatico(dataBase(), Q_OrdemProducao.field(QStringLiteral("CODIGO_PRODUTO")));
    *automatico = p.quarteioAutomatico;
    if (sequencialProduto)
        *sequencialProduto = p.sequencialProduto;
    if (*automatico != 1)
        return true;
    Edit3->setText(p.codigoProduto);
    Edit3Exit();
    return localizaTabelaTendal();
}

void TF_PesagemDesossaDetalhe::processarLeitura()
{
    m_sessao.definirBanda(0);
    descartarResumoCancelado();
    // 9. A read of the label whose weighing the scale still shows starts no second weighing.
    const auto mesmoRotulo = qScopeGuard([this] {
        if (!v_erro && objBalanca && objBalanca->FPesoEstavel && vUltimoCodigoBarraConfirmado == CodBarra)
            m_sessao.definirNovaPesagem(false);
    });
    if (CodBarra.isEmpty())
        return;
    // 4.
    if (Q_OrdemProducao.integer(QStringLiteral("IGNORA_LEITURA_ETIQUETA")) == 1) {
        TocarSom(1);
        mostrarMensagem(tr("Leitura de Etiqueta desativada na Ordem de Produção (") +
                            QString::number(Q_OrdemProducao.num(QStringLiteral("ID_TABELA_PCP")), 'f', 0) +
                            tr(") para esta Matéria-Prima!"),
                        14);
        if (edtTaraGancheira->isEnabled())
            edtTaraGancheira->setFocus();
        v_erro = true;
        return;
    }
    // 5-6.
    v_erro = false;
    lendo_pallet = false;
    if (utiliza_rendimento != 1 && ordemEncerrada()) {
        caixaAviso(this, tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
        habilitarControles(this, false);
        B_Sair->setEnabled(true);
        v_erro = true;
        return;
    }
    // 7.
    esquecerEtiquetaLida();
    minimoMesesCronologia = maximoMesesCronologia = 0;
    vLendoPallet = false;
    // The destination label prints the slaughter record of this read, or none.
    Q_RegistroAbate.close();
    const FormatoEtiqueta formato = classificarLeitura(CodBarra);
    if (formato == FormatoEtiqueta::Pallet)
        vLendoPallet = true;
    // 8.
    const int modo = formaEntrada();
    switch (formato) {
    case FormatoEtiqueta::Gancheira:
        if (modo == Leitor) {
            lerEtiquetaGancheira();
        } else {
            TocarSom(1);
            mostrarMensagem(tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de "
                               "Gancheira! "),
                            20);
            limparEtiqueta();
        }
        break;
    case FormatoEtiqueta::Pallet:
        alimentarPallet();
        break;
    case FormatoEtiqueta::AgrupadaPorLote:
        if (modo == LeitorEBalanca) {
            vLendoPalletAgrupadoPorLote = alimentarPalletAgrupadoPorLote();
        } else {
            TocarSom(1);
            mostrarMensagem(tr("É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de "
                               "Produtos Agrupados por Lote! "),
                            20);
            limparEtiqueta();
        }
        break;
    default:
        lerCaixaOuQuarteio();
    }
}

// Box and quartering labels.
void TF_PesagemDesossaDetalhe::lerCaixaOuQuarteio()
{
    Dataset &ordemLista = F_PesagemDesossa->Q_PesagemDesossa;
    const int empresa = F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    // 1-2.
    const LayoutCaixa layout = localizaParametros(dataBase(), int(CodBarra.size()));
    const std::optional<LoteEtiqueta> lote =
        lerLoteEntrada(dataBase(), cortarNumeroCaixa(CodBarra, layout, false), empresa);
    leituraEtiqueta.loteEntrada = lote;
    // 3.
    double automatico = 0;
    if (!aplicarQuarteioAutomatico(&automatico))
        return;
    // 4.
    if (!lote && modoLeitor(formaEntrada()) && automatico == 0) {
        TocarSom(1);
        mostrarMensagem(tr("Etiqueta não localizada no estoque!"), 27);
        limparEtiqueta();
        return;
    }
    // 5. Expired, blocked or in the returns store: the label is refused before it is read.
    if (lote) {
        if (const std::optional<Recusa> recusa =
                verificarValidadeBloqueioDevolucao(dataBase(), *lote, entradaEtiqueta(CodBarra))) {
            if (recusa->som)
                TocarSom(1);
            mostrarMensagem(recusa->texto, recusa->tamanhoFonte);
            limparEtiqueta();
            return;
        }
    }
    // 6. A box of a pallet that comes apart as its boxes are read leaves its pallet first.
    if (lote && lote->desmontarAutomatico == 1 && lote->idPallet != 0)
        desmontarPallet(lote->idPallet);
    const bool reclassifica =
        F_PesagemDesossa->Q_Parametros.integer(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA")) != 0;
    // 7.
    if (versaoControleEstoque == 1) {
        if (lote && lote->codigoProduto != Edit3->text().trimmed() && !reclassifica) {
            recusarProdutoDaEtiqueta(*lote);
            return;
        }
        if (!CodBarra.startsWith(u'R')) {
            lerEtiquetaCaixa();
        } else if (CodBarra.size() >= 15 && CodBarra[14].isDigit()) {
            if (CodBarra[14] == u'1' || CodBarra[14] == u'2')
                lerEtiquetaQuarteio();
            else
                lerEtiquetaCaixa();
        } else {
            TocarSom(1);
            mostrarMensagem(tr("Etiqueta Inválida!"), 16);
            limparEtiqueta();
        }
        return;
    }
    // 8.
    if (lote) {
        if (!(reclassifica && !Edit3->text().trimmed().isEmpty()))
            Edit3->setText(lote->codigoProduto);
        Edit3Exit();
        m_sessao.definirLote(lote->idLoteEntrada);
        if (v_erro)
            return;
    }
    const bool leituraR = CodBarra.startsWith(u'R');
    if (leituraR && CodBarra.size() != 16) {
        TocarSom(1);
        mostrarMensagem(tr("Etiqueta Inválida!"), 16);
        limparEtiqueta();
        return;
    }
    // A quartering label names its quarter's product and lot, whatever box number it carries.
    if (leituraR) {
        const QString leitura = CodBarra;
        const std::optional<LoteQuarteio> quarteio = buscaProdutoQuarteio(dataBase(), leitura, empresa);
        if (quarteio) {
            if (!(reclassifica && !Edit3->text().trimmed().isEmpty()))
                Edit3->setText(quarteio->codigoProduto);
            Edit3Exit();
            Edit6->setText(leitura);
            CodBarra = leitura;
        }
        m_sessao.definirLote(quarteio ? quarteio->idLoteEntrada : 0);
        if (v_erro)
            return;
    }
    const int modo = formaEntrada();
    if (modo == Leitor || ordemLista.text(QStringLiteral("OPERACAO")) == QLatin1String("R") ||
        (modo == LeitorEBalanca && (!leituraR || CodBarra[14] == u'0')))
        lerEtiquetaCaixa();
    else
        lerEtiquetaQuarteio();
    if (lote && lote->codigoProduto != Edit3->text().trimmed() && !reclassifica && automatico == 0)
        recusarProdutoDaEtiqueta(*lote);
}

bool TF_PesagemDesossaDetalhe::recusarProdutoDaEtiqueta(const LoteEtiqueta &lote)
{
    TocarSom(1);
    mostrarMensagem(tr("Etiqueta não pertence ao produto selecionado! Etiqueta do produto ") + lote.codigoProduto +
                        QStringLiteral(" - ") + lote.descProduto,
                    18);
    limparEtiqueta();
    v_erro = true;
    m_sessao.definirPesando(false);
    return false;
}

EntradaEtiqueta TF_PesagemDesossaDetalhe::entradaEtiqueta(const QString &leitura)
{
    TF_PesagemDesossa &lista = *F_PesagemDesossa;
    Dataset &ordemLista = lista.Q_PesagemDesossa;
    EntradaEtiqueta e;
    e.codBarra = leitura.trimmed();
    e.codigoEmpresa = lista.Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    e.formaEntrada = formaEntrada();
    e.digitacao = CheckBox2->isChecked();
    e.tipoLeitor = parametroPeriferico.TipoLeitor;
    e.lendoGancheira = lendo_gancheira;
    e.lendoPallet = vLendoPallet;
    e.idOrdemSelecionada = idOrdemSelecionada();
    e.idRecepcaoItemRastreado = Q_OrdemProducao.num(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO"));
    e.idRecepcaoProdutoOrdem = Q_OrdemProducao.num(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    e.idOrdemLista = ordemLista.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
    e.idTabelaPcp = ordemLista.num(QStringLiteral("ID_TABELA_PCP"));
    e.operacaoOrdem = ordemLista.text(QStringLiteral("OPERACAO"));
    e.dataAbateOrdem = ordemLista.field(QStringLiteral("DATA_ABATE")).toDate();
    e.bloqueiaMateriaPrimaVencida = lista.Q_Linha.integer(QStringLiteral("BLOQUEIA_MATERIA_PRIMA_VENCIDA"));
    e.pecasMaximaGancheira = Q_Parametros.integer(QStringLiteral("PECAS_MAXIMA_GANCHEIRA"));
    e.utilizaQuebraFrioDesossa = Q_Parametros.integer(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA"));
    e.dataAbateMercadoDestino = Q_Parametros.integer(QStringLiteral("DATA_ABATE_MERCADO_DESTINO"));
    e.reclasProdutos = lista.Q_Parametros.integer(QStringLiteral("RECLAS_PRODUTOS_ENTR_DESOSSA"));
    e.versaoControleEstoque = versaoControleEstoque;
    e.formaMovimentacao = vFormaMovimentacao;
    e.produtoAtual = Edit3->text().trimmed();
    // The order's checks read the product field, which shows the label's product by then.
    e.materiaPrimaOPAtiva = [this] { return materiaPrimaOPAtiva(); };
    e.materiaPrimaSobraNaOP = [this] { return produtoSobraOP(); };
    return e;
}

// The identifiers, product and classification an accepted (or partly read) label gives.
void TF_PesagemDesossaDetalhe::aplicarEtiqueta(const ResultadoEtiqueta &r)
{
    m_sessao.definirTipoPeca(r.tipoPeca);
    leituraEtiqueta.loteEntrada = r.lote;
    leituraEtiqueta.tipoRecepcao = r.tipoRecepcao;
    if (r.lote) {
        v_apuracao_quantidade_expedida = r.lote->apuracaoQuantidadeExpedida;
        v_tipo_classificacao = r.lote->tipoClassificacao;
        LeuProdutoCompostoBalanca = r.lote->produtoComposto == 1;
    }
    if (r.idLoteEntrada == 0)
        return;
    m_sessao.definirLote(r.idLoteEntrada);
    m_sessao.definirEndereco(r.idEnderecoAlmoxarifado);
    m_sessao.definirCarcacaPesagem(r.idCarcacaPesagem);
    m_sessao.definirBanda(r.banda);
    sobraProducao = r.sobraProducao;
    m_sessao.definirRegistroAbate(r.idRegistroAbate);
    minimoMesesCronologia = r.minimoMesesCronologia;
    maximoMesesCronologia = r.maximoMesesCronologia;
    if (Edit3->text().trimmed() != r.codigoProduto) {
        Edit3->setText(r.codigoProduto);
        Label13->setText(r.descricaoProduto);
    }
    if (r.idRegistroAbate != 0)
        mostrarClassificacaoCarcaca(r.idEspecie, r.idTipificacao, r.idQualidade);
}

void TF_PesagemDesossaDetalhe::lerEtiquetaCaixa()
{
    const int modo = formaEntrada();
    const ResultadoEtiqueta r = validarEtiquetaCaixa(dataBase(), entradaEtiqueta(CodBarra), ModoValidacao::Leitura);
    aplicarEtiqueta(r);
    if (r.recusa) {
        recusarLeitura(*r.recusa);
        return;
    }
    const LoteEtiqueta &lote = *r.lote;
    if (coletaGancheiraAtiva()) {
        if (coletarEtiquetaGancheira(etiquetaColetada(r)))
            liberarPesagemEtiquetas();
        return;
    }
    leituraEtiqueta.etiquetaAceita = CodBarra;
    m_sessao.marcarRastreada(true);
    v_erro = false;
    // The weight and the pieces of the box.
    if (modo != LeitorEBalanca)
        Edit2->setText(QString::number(lote.peso));
    SpinGancheira->setValue(int(lote.quantidade));
    if (lote.quantidade > 1 && !cbGancheira->isChecked()) {
        cbGancheira->setChecked(true);
        cbGancheiraClick();
    }
    // In the reader-and-scale mode the weighing opens and waits for the scale; in the reader
    // mode the box is weighed at once with its own weight.
    if (modo == LeitorEBalanca) {
        if (!ChkPesagemManual->isChecked()) {
            Edit3Exit();
            SpeedButton10->setEnabled(true);
            definirLegendaF1(true);
            SpeedButton10Click();
        }
        pnlMensagem->show();
    } else if (vLendoPallet) {
        pnlMensagem->show();
    } else {
        B_Confirma->setEnabled(true);
        B_Confirma->click();
    }
}

std::optional<Recusa> TF_PesagemDesossaDetalhe::validarEtiqueta()
{
    const QString etiqueta = leituraEtiqueta.etiquetaAceita;
    const ResultadoEtiqueta r = validarEtiquetaCaixa(dataBase(), entradaEtiqueta(etiqueta), ModoValidacao::Revalidacao);
    v_erro = r.recusa.has_value();
    if (!v_erro)
        aplicarEtiqueta(r);
    return r.recusa;
}

// A refusal of the box label: its message, then what the rule asks of the screen.
void TF_PesagemDesossaDetalhe::recusarLeitura(const Recusa &recusa)
{
    const int modo = formaEntrada();
    const bool teclado =
        CheckBox2->isChecked() && modoLeitor(modo) && parametroPeriferico.TipoLeitor == QLatin1String("L");
    const bool digitacao = recusa.cauda == Cauda::Digitacao || recusa.cauda == Cauda::DigitacaoSemGancheira ||
                           recusa.cauda == Cauda::FocoProduto;
    if (digitacao && teclado)
        erroUSB = true;
    if (recusa.cauda == Cauda::SoErroUSB ||
        (teclado && (recusa.cauda == Cauda::Teclado || recusa.cauda == Cauda::TecladoGancheira)))
        erroUSB = true;
    if ((recusa.cauda == Cauda::Digitacao || recusa.cauda == Cauda::FocoProduto ||
         recusa.cauda == Cauda::TecladoGancheira) &&
        lendo_gancheira)
        erroEtqGancheira = true;
    if (recusa.som)
        TocarSom(1);
    if (recusa.forma == FormaMensagem::Informacao)
        caixaInformacao(this, recusa.texto);
    else if (recusa.forma == FormaMensagem::Erro)
        caixaErro(this, recusa.texto);
    else
        mostrarMensagem(recusa.texto, recusa.tamanhoFonte);
    if (recusa.marcaErro)
        v_erro = true;
    switch (recusa.cauda) {
    case Cauda::Digitacao:
    case Cauda::DigitacaoSemGancheira:
        if (CheckBox2->isChecked())
            limparEtiqueta();
        break;
    case Cauda::FocoProduto:
        if (CheckBox2->isChecked())
            limparEtiqueta();
        Edit3->setFocus();
        break;
    case Cauda::Completa:
        limparEtiquetaCompleto();
        v_erro = true;
        break;
    case Cauda::LimparEtiqueta:
        limparEtiqueta();
        break;
    case Cauda::Nenhuma:
        if (recusa.regra == 'R')
            Edit3->setFocus();
        break;
    case Cauda::SoErroUSB:
    case Cauda::Teclado:
    case Cauda::TecladoGancheira:
        break;
    }
}

// The label field ready for the next read.
void TF_PesagemDesossaDetalhe::esquecerEtiquetaLida()
{
    m_sessao.esquecerCaixa();
    leituraEtiqueta.esquecer();
}

void TF_PesagemDesossaDetalhe::limparEtiqueta()
{
    Edit6->setEnabled(true);
    Edit6->clear();
    if (podeReceberFoco(Edit6))
        Edit6->setFocus();
    CodBarra.clear();
}

void TF_PesagemDesossaDetalhe::limparEtiquetaCompleto()
{
    limparEtiqueta();
    LimpaDados();
    if (Edit3->isReadOnly())
        Edit3->clear();
    v_erro = true;
}

void TF_PesagemDesossaDetalhe::etiquetaNaoSuportada(const QString &texto)
{
    TocarSom(1);
    mostrarMensagem(texto, 20);
    limparEtiqueta();
    v_erro = true;
}

// A printed hook-rack label: every box hanging on the rack is read and weighed as if its own
// label had been read, all in one transaction; one refused box takes back the whole rack.
void TF_PesagemDesossaDetalhe::lerEtiquetaGancheira()
{
    // The identifier is a number: anything else names no rack.
    bool numero = false;
    const qlonglong gancheira = idGancheira(CodBarra).toLongLong(&numero);
    const std::optional<GancheiraImpressa> rack = numero ? lerGancheira(dataBase(), gancheira) : std::nullopt;
    if (!rack) {
        etiquetaNaoSuportada(tr("A Etiqueta de Gancheira não Encontrada no Sistema! "));
        return;
    }
    if (!rack->desmontagem.isNull()) {
        TocarSom(1);
        mostrarMensagem(tr("Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! ")
                            .arg(dataCurta(rack->desmontagem.date()), rack->usuarioDesmontagem),
                        18);
        limparEtiqueta();
        v_erro = true;
        return;
    }
    const QStringList caixas = rack->caixas;

    std::optional<Transaction> transacao;
    if (!dataBase().inTransaction())
        transacao.emplace(dataBase());
    lendo_gancheira = true;
    erroEtqGancheira = false;
    m_etiquetasDaCaminhada.limpar();
    const auto fim = qScopeGuard([this] {
        lendo_gancheira = false;
        m_etiquetasDaCaminhada.limpar();
    });
    try {
        for (const QString &caixa : std::as_const(caixas)) {
            CodBarra = caixa;
            Edit6->setText(caixa);
            lerEtiquetaCaixa();
            if (erroEtqGancheira)
                break;
        }
        if (erroEtqGancheira) {
            transacao.reset();
            // The boxes weighed before the refused one are undone with it: their labels come off.
            retirarEtiquetasDaCaminhada();
            AtualizaGrids();
            LimpaDados();
        } else if (transacao) {
            transacao->commit();
        }
    } catch (const std::exception &e) {
        transacao.reset();
        QMessageBox caixa(QMessageBox::Critical, QStringLiteral(".:: Erro ::."),
                          QString::fromUtf8(e.what()) + QLatin1Char('\n') +
                              tr("Problemas ao confirmar processo. Processo cancelado!"),
                          QMessageBox::Ok, this);
        caixa.exec();
        retirarEtiquetasDaCaminhada();
        AtualizaGrids();
        LimpaDados();
    }
}

// Typed reads: the keyboard reader types into the label field and leaves it with Enter.
void TF_PesagemDesossaDetalhe::Edit6Exit()
{
    // Leaving an empty field reads nothing; it also happens when F12 switches typing off.
    const QString texto = Edit6->text();
    if (texto.trimmed().isEmpty())
        return;
    // The field shows the label being read: the focus leaving it meanwhile reads nothing again.
    if (!m_leituraEmCurso.isEmpty())
        return;
    // The field holds the label while it is read.
    Edit6->setEnabled(false);
    const int modo = formaEntrada();
    if (CheckBox2->isChecked() && modoLeitor(modo) && parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        leitor_usb = false;
        erroUSB = false;
    }
    DataPacketLeitorPacket(texto);
    if (erroUSB) {
        Edit6->clear();
        Edit6->setEnabled(true);
        CodBarra.clear();
    }
    // A keyboard reader types the next label into the field again.
    if (leitor_usb || erroUSB) {
        const bool muda = !CheckBox2->isChecked();
        CheckBox2->setChecked(true);
        if (!muda)
            CheckBox2Click();
    }
    origemRecusada();
}

bool TF_PesagemDesossaDetalhe::Edit6KeyDown(int tecla)
{
    if (tecla != Qt::Key_F3 || !btnOp->isVisible())
        return false;
    btnOp->click();
    return true;
}

// The serial reader keeps what arrives while a read is processed: those reads wait in line
// (DataPacketLeitorPacket). Null characters never reach a read (textoDaLeitura).
void TF_PesagemDesossaDetalhe::prepararLeitor() {}

void TF_PesagemDesossaDetalhe::liberarLeitor()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S") || !ComPortLeitor || !ComPortLeitor->aberto())
        return;
    // Only what the station sent: received labels are reads waiting their turn.
    ComPortLeitor->porta().clear(QSerialPort::Output);
}
