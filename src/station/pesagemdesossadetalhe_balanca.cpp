// The station's scales and reader: the terminal's record, the scale list and its connections, the
// scale messages turned into weights, and the reader's set-up.
#include "devices/conexaobalanca.h"
#include "devices/pacotedados.h"
#include "devices/portaserial.h"
#include "devices/rotinabalanca.h"
#include "framework/caixas.h"
#include "framework/mensagem.h"
#include "framework/numedit.h"
#include "plugin/errorhook.h"
#include "station/aquisicaopeso.h"
#include "station/estacao.h"
#include "station/parametrosbalanca.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QToolButton>

#include <cmath>

using namespace estacao;

namespace {

const char *const kEstiloValor = "font-family: monospace; font-size: 36pt; font-weight: bold;";
const char *const kEstiloSemSinal = "color: #a0a0a0; font-size: 18pt; font-weight: bold;";

QString corDoPeso(CorPeso cor)
{
    switch (cor) {
    case CorPeso::Verde:
        return QStringLiteral("color: lime; ");
    case CorPeso::Amarelo:
        return QStringLiteral("color: yellow; ");
    case CorPeso::Vermelho:
        break;
    }
    return QStringLiteral("color: red; ");
}

void advertencia(QWidget *parent, const QString &texto)
{
    QMessageBox box(QMessageBox::Warning, tituloAdvertencia(), texto, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("caixaMensagem"));
    QApplication::restoreOverrideCursor();
    box.exec();
}

// Pending paint and timer events run; scale and reader reads wait, so that the frames of one read
// are handled in the order they came.
void rodarMensagens()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

} // namespace

// Line settings of the reader, as the serial-port component's own set-up dialog offers them.
bool configurarPortaLeitor(QWidget *parent, QSerialPort &porta)
{
    QDialog dialogo(parent);
    dialogo.setObjectName(QStringLiteral("ConfiguracaoPortaLeitor"));
    dialogo.setWindowTitle(QObject::tr("Configuração da Porta"));
    auto *formulario = new QFormLayout(&dialogo);

    auto *nome = new QComboBox(&dialogo);
    nome->setObjectName(QStringLiteral("Port"));
    nome->setEditable(true);
    nome->addItems(MapaPortasSerial::portasDoSistema());
    nome->setCurrentText(porta.portName());
    auto *velocidade = new QComboBox(&dialogo);
    velocidade->setObjectName(QStringLiteral("BaudRate"));
    for (int v : {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000})
        velocidade->addItem(QString::number(v), v);
    velocidade->setCurrentIndex(qMax(0, velocidade->findData(porta.baudRate())));
    auto *dados = new QComboBox(&dialogo);
    dados->setObjectName(QStringLiteral("DataBits"));
    for (auto d : {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7, QSerialPort::Data8})
        dados->addItem(textoDataBits(d), int(d));
    dados->setCurrentIndex(qMax(0, dados->findData(int(porta.dataBits()))));
    auto *parada = new QComboBox(&dialogo);
    parada->setObjectName(QStringLiteral("StopBits"));
    for (auto s : {QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop})
        parada->addItem(textoStopBits(s), int(s));
    parada->setCurrentIndex(qMax(0, parada->findData(int(porta.stopBits()))));
    auto *paridade = new QComboBox(&dialogo);
    paridade->setObjectName(QStringLiteral("Parity"));
    for (auto p : {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity, QSerialPort::MarkParity,
                   QSerialPort::SpaceParity})
        paridade->addItem(textoParity(p), int(p));
    paridade->setCurrentIndex(qMax(0, paridade->findData(int(porta.parity()))));
    auto *fluxo = new QComboBox(&dialogo);
    fluxo->setObjectName(QStringLiteral("FlowControl"));
    for (auto f : {QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl})
        fluxo->addItem(textoFlowControl(f), int(f));
    fluxo->setCurrentIndex(qMax(0, fluxo->findData(int(porta.flowControl()))));

    formulario->addRow(QObject::tr("Porta"), nome);
    formulario->addRow(QObject::tr("Velocidade"), velocidade);
    formulario->addRow(QObject::tr("Bits de dados"), dados);
    formulario->addRow(QObject::tr("Bits de parada"), parada);
    formulario->addRow(QObject::tr("Paridade"), paridade);
    formulario->addRow(QObject::tr("Controle de fluxo"), fluxo);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    formulario->addRow(botoes);
    if (dialogo.exec() != QDialog::Accepted)
        return false;

    porta.setPortName(nome->currentText().trimmed());
    porta.setBaudRate(velocidade->currentData().toInt());
    porta.setDataBits(QSerialPort::DataBits(dados->currentData().toInt()));
    porta.setStopBits(QSerialPort::StopBits(parada->currentData().toInt()));
    porta.setParity(QSerialPort::Parity(paridade->currentData().toInt()));
    porta.setFlowControl(QSerialPort::FlowControl(fluxo->currentData().toInt()));
    return true;
}

TParametrizacaoPeriferico TF_PesagemDesossaDetalhe::carregarParametrizacaoPeriferico(int codigoEmpresa,
                                                                                     const QString &estacao,
                                                                                     double idParametroBalancaItem)
{
    return ::carregarParametrizacaoPeriferico(codigoEmpresa, estacao, idParametroBalancaItem);
}

void TF_PesagemDesossaDetalhe::gravarPortaSerialBalanca(const TParametrizacaoPeriferico &parametro,
                                                        const QString &porta)
{
    ::gravarPortaSerialBalanca(parametro, porta);
}

void TF_PesagemDesossaDetalhe::abrirLeitorSerial()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S") || !ComPortLeitor)
        return;
    // The show and each mode change try the reader again; a reader that is not there is told
    // once, not at every try.
    const char *const kAvisoMostrado = "avisoLeitorMostrado";
    QString aviso;
    if (ComPortLeitor->abrir(parametroPeriferico, MapaPortasSerial::doModulo(), &aviso)) {
        setProperty(kAvisoMostrado, QVariant());
        return;
    }
    if (aviso.isEmpty() || property(kAvisoMostrado).toString() == aviso)
        return;
    setProperty(kAvisoMostrado, aviso);
    advertencia(this, aviso);
}

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick()
{
    if (parametroPeriferico.TipoLeitor != QLatin1String("S") || !ComPortLeitor)
        return;
    QSerialPort &porta = ComPortLeitor->porta();
    if (porta.isOpen())
        ComPortLeitor->fechar();
    if (!configurarPortaLeitor(this, porta))
        return;
    // The database parameters stay as they are; they replace these settings at the next opening.
    gravarConfiguracaoPorta(porta, QString(), QStringLiteral("PORT.INI"));
    const QString nome = porta.portName();
    porta.setPortName(MapaPortasSerial::doModulo().dispositivo(nome));
    if (porta.open(QIODevice::ReadWrite)) {
        // Reads are cut from this port also when the station's own opening had failed and never
        // bound the packet to it.
        PacoteDados &pacote = ComPortLeitor->pacote();
        pacote.setDispositivo(&porta);
        pacote.configurar(parametroPeriferico.StringInicioLeitor.toLatin1(),
                          parametroPeriferico.StringFimLeitor.toLatin1());
        porta.clear(QSerialPort::AllDirections);
    } else {
        porta.setPortName(nome);
    }
}

void TF_PesagemDesossaDetalhe::montarListaBalancas()
{
    if (m_listaBalancasMontada)
        return;
    m_listaBalancasMontada = true;
    connect(B_ConfLeitor, &QToolButton::clicked, this, [this] { guarded([this] { B_ConfLeitorClick(); }); });
    // Opening or closing the weighing decides whether a silent scale is shown as such.
    connect(b_Liga, &QToolButton::toggled, this, [this] { guarded([this] { balancaMudouEstado(); }); });

    const int empresa = F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    const QString terminal = F_PesagemDesossa->NomeTerminal;
    const QList<EnderecoBalanca> enderecos = enderecosBalancas(empresa, terminal);
    for (const EnderecoBalanca &endereco : enderecos) {
        const TParametrizacaoPeriferico p =
            carregarParametrizacaoPeriferico(empresa, terminal, endereco.idParametroBalancaItem);
        ConexaoBalanca *conexao = nullptr;
        if (p.balancaComunicacao == QLatin1String("S"))
            conexao = new ConexaoBalancaSerial(this);
        else if (p.balancaComunicacao == QLatin1String("I"))
            conexao = new ConexaoBalancaTcp(this);
        if (!conexao)
            continue;
        FListaDeBalanca.append(conexao);
        m_indicesBalanca.append(endereco.indice);
    }
    if (enderecos.isEmpty())
        caixaAviso(this, tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
}

ConexaoBalanca *TF_PesagemDesossaDetalhe::obterPortaBalanca(int indice) const
{
    const qsizetype i = m_indicesBalanca.indexOf(indice);
    return i < 0 || i >= FListaDeBalanca.size() ? nullptr : FListaDeBalanca.at(i);
}

void TF_PesagemDesossaDetalhe::configurarBalancaGenerica()
{
    objBalanca->configurar(parametroPeriferico);
}

void TF_PesagemDesossaDetalhe::configurarLeituraFixa()
{
    m_sessao.aquisicao().configurar(objBalanca.get(), parametrosLeituraFixa(),
                                    parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"));
}

ParametrosLeituraFixa TF_PesagemDesossaDetalhe::parametrosLeituraFixa() const
{
    // The fixed reading follows the terminal's own row, not the item's.
    const Dataset &linha = F_PesagemDesossa->Q_Parametro_Balanca;
    ParametrosLeituraFixa p;
    p.inicioString = linha.integer(QStringLiteral("INICIO_STRING"));
    p.fimString = linha.integer(QStringLiteral("FIM_STRING"));
    p.posicoesEstab = linha.integer(QStringLiteral("POSICOES_ESTAB"));
    p.posicoesPeso = linha.integer(QStringLiteral("POSICOES_PESO"));
    p.tamanhoString = linha.integer(QStringLiteral("TAMANHO_STRING"));
    p.balanca = linha.text(QStringLiteral("BALANCA"));
    p.caracterEstab = linha.text(QStringLiteral("CARACTER_ESTAB"));
    p.numeroDecimais = int(F_PesagemDesossa->numero_decimais);
    return p;
}

void TF_PesagemDesossaDetalhe::vincularBalanca(ConexaoBalanca *conexao)
{
    if (ComPortBalanca && ComPortBalanca != conexao)
        ComPortBalanca->fechar();
    disconnect(m_mensagemBalanca);
    disconnect(m_estadoBalanca);
    disconnect(m_falhaBalanca);
    disconnect(m_voltaBalanca);
    ComPortBalanca = conexao;
    if (!conexao)
        return;
    const bool serial = qobject_cast<ConexaoBalancaSerial *>(conexao) != nullptr;
    m_mensagemBalanca = connect(conexao, &ConexaoBalanca::mensagemRecebida, this,
                                [this, serial, conexao = QPointer<ConexaoBalanca>(conexao)](const QString &m) {
                                    const int bloqueios = m_bloqueios;
                                    guarded([&] { serial ? ComDataPacketBalancaPacket(m) : ssClientBalancaRead(m); });
                                    // A message this frame opened held the station: the frames that came
                                    // while the operator read it are not taken as if they had just come.
                                    if (m_bloqueios != bloqueios && conexao)
                                        conexao->descartarRecebidos();
                                });
    m_estadoBalanca =
        connect(conexao, &ConexaoBalanca::estadoMudou, this, [this] { guarded([this] { balancaMudouEstado(); }); });
    if (auto *tcp = qobject_cast<ConexaoBalancaTcp *>(conexao)) {
        // Told once per failure: the station keeps trying to reach the scale meanwhile.
        m_falhaBalanca = connect(tcp, &ConexaoBalancaTcp::inalcancavel, this, [this, tcp](const QString &erro) {
            m_falhaBalancaMostrada = true;
            advertencia(this, avisoAberturaTcp(tcp->host(), tcp->portaTcp(), erro));
        });
        m_voltaBalanca = connect(tcp, &ConexaoBalancaTcp::alcancadaNovamente, this, [this] {
            m_falhaBalancaMostrada = false;
            Label22->setText(tr("Balança conectada"));
            Label22->setStyleSheet(QStringLiteral("color: lime; ") + QString::fromLatin1(kEstiloValor));
        });
    }
}

void TF_PesagemDesossaDetalhe::conectarBalanca(const TParametrizacaoPeriferico &parametro)
{
    TParametrizacaoPeriferico copia = parametro;
    if (qryBalanca.isEmpty() || !m_listaBalancasMontada)
        return;
    configurarLeituraFixa();
    ConexaoBalanca *conexao = obterPortaBalanca(qryBalanca.integer(QStringLiteral("INDICE")));

    if (copia.balancaComunicacao == QLatin1String("S")) {
        auto *serial = qobject_cast<ConexaoBalancaSerial *>(conexao);
        if (!serial)
            return;
        vincularBalanca(serial);
        const MapaPortasSerial mapa = MapaPortasSerial::doModulo();
        QString aviso;
        serial->abrir(copia, mapa, &aviso);
        if (!aviso.isEmpty())
            advertencia(this, aviso);
        copia.id_parametro_balanca_item = qryBalanca.field(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
        if (const auto deteccao = serial->detectar(copia, mapa)) {
            if (!deteccao->encontrada)
                caixaAviso(this, avisoBalancaNaoLocalizada());
            else if (deteccao->gravar)
                gravarPortaSerialBalanca(copia, deteccao->porta);
        }
    } else if (copia.balancaComunicacao == QLatin1String("I")) {
        auto *tcp = qobject_cast<ConexaoBalancaTcp *>(conexao);
        if (!tcp)
            return;
        // A scale that is connected, or still trying to connect, is not connected again.
        if (tcp->estado() != ConexaoBalanca::Estado::Fechada) {
            vincularBalanca(tcp);
            return;
        }
        vincularBalanca(tcp);
        m_falhaBalancaMostrada = false;
        tcp->abrir(copia);
        QString aviso;
        // A failure already told with its cause is not told again as unavailable.
        if (!tcp->aguardarConexao(600, &aviso) && !m_falhaBalancaMostrada)
            advertencia(this, aviso);
    }
    balancaMudouEstado();
}

void TF_PesagemDesossaDetalhe::cmbBalancaClick()
{
    disconnect(m_mensagemBalanca);
    const int linha = cmbBalanca->currentIndex();
    if (linha >= 0)
        qryBalanca.setRecNo(linha);
    parametroPeriferico = carregarParametrizacaoPeriferico(
        F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA")), F_PesagemDesossa->NomeTerminal,
        qryBalanca.num(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
    if (parametroPeriferico.TerminalSemPortaSerial == 0) {
        if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
            configurarBalancaGenerica();
        conectarBalanca(parametroPeriferico);
    }
    // Automatic, manual or request weighing follows the scale chosen.
    if (usaProtocoloPrix()) {
        lblAguardandoPesagem->show();
        CheckBox1->setChecked(false);
        CheckBox1->hide();
    } else if (Q_Funcionario.integer(QStringLiteral("PERMITIR_PESAGEM_DESOSSA_AUT")) == 1) {
        CheckBox1->show();
        CheckBox1->setChecked(true);
        lblAguardandoPesagem->hide();
    }
}

bool TF_PesagemDesossaDetalhe::solicitarPesoBalanca()
{
    return ComPortBalanca && ComPortBalanca->conectada() &&
           ComPortBalanca->solicitarPeso(parametroPeriferico.ComandoLeituraPrix);
}

ContextoPesagem TF_PesagemDesossaDetalhe::contextoPesagem() const
{
    ContextoPesagem c;
    c.pesando = pesagemAberta();
    // One total tare for the net shown and the weight recorded, so that what is recorded is
    // exactly the net the operator sees.
    c.taraTotal = taraTotal();
    c.taraInformada = c.taraTotal;
    c.taraSemRecipiente = NumEdit1->Value() + edtTaraGancheira->Value() + edtTaraBalancim->Value();
    c.pesoMinimo = PesoMinimoBalanca;
    c.ultimoPesoGravado = Q_Principal.num(QStringLiteral("PESO"));
    c.ofertaPermitida = versaoControleEstoque != 2 || !pnlMensagem->isHidden() || formaEntrada() != LeitorEBalanca ||
                        vFormaMovimentacao == QLatin1String("L");
    return c;
}

void TF_PesagemDesossaDetalhe::aplicarLeitura(const ResultadoPesagem &r)
{
    if (r.mostrar) {
        m_semSinal = false;
        Label8->setText(formatarPeso(r.bruto));
        Label22->setText(formatarPeso(r.liquido));
        Label22->setStyleSheet(corDoPeso(r.cor) + QString::fromLatin1(kEstiloValor));
        rodarMensagens();
        m_esperaNovaCaixa.leitura(r.liquido, PesoMinimoBalanca);
    } else if (!r.semPeso.isEmpty()) {
        // No weight in the message: the scale's own code (motion, overload, a sign) in red.
        m_semSinal = false;
        Label8->setText(QStringLiteral("----"));
        Label22->setText(r.semPeso);
        Label22->setStyleSheet(corDoPeso(CorPeso::Vermelho) + QString::fromLatin1(kEstiloValor));
        rodarMensagens();
    }
    if (m_lendoResposta) {
        // The answer to a request is confirmed by the packet handler, not offered.
        m_respostaComPeso = r.oferecer;
        if (r.oferecer)
            Edit2->setText(formatarPeso(m_sessao.pesoGravar()));
        return;
    }
    if (r.oferecer && mensagemAberta()) {
        // A weight that came while the operator reads a message is not taken: the next one
        // needs its own pair of steady messages once the message is answered.
        reiniciarParPesos();
        B_Confirma->setEnabled(ChkPesagemManual->isChecked() || usaProtocoloPrix());
    } else if (r.oferecer) {
        oferecerPeso();
    } else if (r.confirmaManual) {
        B_Confirma->setEnabled(ChkPesagemManual->isChecked() || usaProtocoloPrix());
    }
}

bool TF_PesagemDesossaDetalhe::mensagemAberta() const
{
    if (m_confirmando)
        return true;
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != window();
}

ResultadoPesagem TF_PesagemDesossaDetalhe::lerMensagemBalanca(const QString &Str)
{
    ResultadoPesagem r = m_sessao.lerBalanca(Str, contextoPesagem(), m_lendoResposta);
    if (usaProtocoloPrix() && !m_lendoResposta && r.oferecer) {
        // A request scale's weight is taken only from the answer to a request.
        r.oferecer = false;
        r.confirmaManual = true;
    }
    return r;
}

void TF_PesagemDesossaDetalhe::oferecerPeso()
{
    // The weight recorded is the net shown, to the gram.
    m_sessao.definirPesoGravar(std::round(m_sessao.pesoGravar() * 1000) / 1000);
    Edit2->setText(formatarPeso(m_sessao.pesoGravar()));
    B_Confirma->setEnabled(true);
    if (CheckBox1->isChecked()) {
        // A box refused by the automatic weighing is not confirmed again by itself: the next
        // one is, once the scale has been emptied.
        if (m_esperaNovaCaixa.confirmaSozinha()) {
            v_erro = false;
            B_Confirma->click();
            if (v_erro)
                m_esperaNovaCaixa.recusada();
        }
    } else if (CheckBox2->isChecked() && usaLeitor(formaEntrada()) &&
               parametroPeriferico.TipoLeitor == QLatin1String("L")) {
        leitor_usb = true;
    }
    const bool muda = CheckBox2->isChecked() != leitor_usb;
    CheckBox2->setChecked(leitor_usb);
    if (!muda)
        CheckBox2Click();
}

void TF_PesagemDesossaDetalhe::ComDataPacketBalancaPacket(const QString &Str)
{
    // With the request protocol F5 closes the weighing (not weighing) while the scale is asked:
    // the answer to that request is still part of the weighing. Any other message of a request
    // scale is at most shown.
    const bool resposta = usaProtocoloPrix() && ComPortBalanca && ComPortBalanca->respondendoPedido();
    if (!m_sessao.pesando() && !resposta)
        return;
    ajustarSeparadoresNumericos();
    m_lendoResposta = resposta;
    m_respostaComPeso = false;
    {
        const auto fimLeitura = qScopeGuard([this] { m_lendoResposta = false; });
        m_sessao.aquisicao().generico() ? LeituraGenerica(Str) : LeituraFixa(Str);
    }
    if (resposta)
        confirmarRespostaBalanca(Str);
    rodarMensagens();
}

void TF_PesagemDesossaDetalhe::confirmarRespostaBalanca(const QString &Str)
{
    emit respostaBalanca(Str);
    if (!m_respostaComPeso) {
        // The answer carried no weight to record (motion, overload, negative): nothing is
        // written, the operator is told so and can ask again.
        B_Confirma->setEnabled(true);
        lblAguardandoPesagem->show();
        TocarSom(1);
        mostrarMensagem(tr("A balança respondeu sem peso estável: nada foi gravado. Pese de novo (F5)."), 20);
        return;
    }
    // The scale answered a request: the confirmation takes it as coming from the scale.
    confirmandoPelaBalanca = true;
    const auto fim = qScopeGuard([this] { confirmandoPelaBalanca = false; });
    B_ConfirmaClick();
}

void TF_PesagemDesossaDetalhe::ssClientBalancaRead(const QString &Str)
{
    m_sessao.aquisicao().generico() ? LeituraGenerica(Str) : LeituraFixa(Str);
}

void TF_PesagemDesossaDetalhe::reiniciarParPesos()
{
    m_sessao.reiniciarParPesos();
}

bool TF_PesagemDesossaDetalhe::pesagemAberta() const
{
    return m_sessao.pesando() || m_lendoResposta;
}

void TF_PesagemDesossaDetalhe::LeituraGenerica(const QString &Str)
{
    try {
        if (parametroPeriferico.TempoEspera > 0)
            QThread::msleep(ulong(parametroPeriferico.TempoEspera));
        aplicarLeitura(lerMensagemBalanca(Str));
        rodarMensagens();
    } catch (const std::exception &e) {
        caixaErro(this, tr("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromLocal8Bit(e.what()));
        m_sessao.definirNovaPesagem(false);
    }
}

void TF_PesagemDesossaDetalhe::LeituraFixa(const QString &Str)
{
    if (!pesagemAberta())
        return;
    Linha = Str;
    aplicarLeitura(lerMensagemBalanca(Linha));
    Linha.clear();
}

bool TF_PesagemDesossaDetalhe::pesoDaBalancaParado()
{
    const int modo = formaEntrada();
    const bool daBalanca = (modo == Balanca || modo == LeitorEBalanca) && !ChkPesagemManual->isChecked();
    if (!daBalanca || usaProtocoloPrix() || !ComPortBalanca)
        return false;
    return !ComPortBalanca->verificarAoVivo();
}

void TF_PesagemDesossaDetalhe::balancaMudouEstado()
{
    using Estado = ConexaoBalanca::Estado;
    const Estado estado = ComPortBalanca ? ComPortBalanca->estado() : Estado::Fechada;
    // A request scale says nothing until asked: waiting for it is not silence.
    const bool esperaPedido = estado == Estado::Conectando && ComPortBalanca->protocoloSolicitacao();
    // The scale switch, not the session's weighing state, says the scale is in use: F1 turns the switch on before it
    // opens the weighing, and a port that could not be opened never changes state afterwards.
    const bool semSinal = b_Liga->isChecked() && ComPortBalanca && estado != Estado::Ativa && !esperaPedido;
    if (!semSinal) {
        m_semSinal = false;
        return;
    }
    // The last weight is not live any more: it is neither shown nor offered, and the next one
    // needs its own pair of steady messages.
    m_semSinal = true;
    Label8->setText(QStringLiteral("----"));
    Label22->setText(tr("Balança sem sinal"));
    Label22->setStyleSheet(QString::fromLatin1(kEstiloSemSinal));
    Edit2->clear();
    m_sessao.definirPesoGravar(0);
    reiniciarParPesos();
    B_Confirma->setEnabled(ChkPesagemManual->isChecked() || usaProtocoloPrix());
}
