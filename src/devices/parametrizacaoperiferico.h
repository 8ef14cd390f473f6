#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// Parity and flow control of a peripheral's serial line, as the ERP stores them (texts) and as
// the ports apply them.
enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// The ERP writes "ÍMPAR" with its accent; "IMPAR" without it is not odd parity but falls through
// to space parity, as every unknown text does.
TParidadePeriferico paridadeDeTexto(const QString &texto);
TControleFluxo controleFluxoDeTexto(const QString &texto);

// The terminal's peripheral parameters: its scale item, its readers and the settings of their
// serial lines. Filled from the terminal's parameter row (with the scale item's values over the
// station's); a terminal without a row keeps the cleared record (`Parametrizado` false).
struct TParametrizacaoPeriferico
{
    bool Parametrizado = false;

    // Scale
    QString TipoRotinaBalanca; // "G" = generic parser, anything else = fixed reading by model
    QString PortaComunicacao;
    QString balancaComunicacao; // "S" serial, "I" TCP
    QString balancaIP;
    qint16 balancaIpPorta = 0;
    int BitsSegundos = 0;
    int BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    int CaracterInicio = 0; // character code, 0 = none
    int CaracterFim = 0;
    int TamanhoString = 0;
    int NumeroDecimais = 0;
    int PosicoesInicioPeso = 0;
    int PosicoesInicioEstab = 0;
    QString CaracterEstab;
    int UtilizaEstabilizacaoBalanca = 1;
    int QuantidadeVerificacaoPeso = 0;
    int TempoEspera = 0; // ms before each generic parse
    qint16 protocoloBalancaPrix = 0;
    qint16 ComandoLeituraPrix = 0; // request character code
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    int TerminalSemPortaSerial = 0;

    // Reader
    QString TipoLeitor; // "S" serial, "L" keyboard wedge
    QString PortaComunicacaoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    int BitsSegundosLeitor = 0;
    int BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;

    // Carried for other screens of the ERP; not acted on by this module.
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString CaracterOsc;
    QString MascaraStringPeso;
    int UtilizaEstabilizacaoBalancao = 1;
    int TamanhoBuffer = 0;
    int VariacaoVerificacaoPeso = 0;
    double IntervaloPeso = 0;
    int EnviarFeedBackLeitorSerial = 0;
    QString FormaEnvioPeso;
    int PosicaoInicioIndicadorPesagem = 0;
    int TamanhoIndicadorPesagem = 0;

    int AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    int BitsSegundosLeitor2 = 0;
    int BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    int EnviarFeedBackLeitorSerial2 = 0;

    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    int BitsSegundosLeitorPH = 0;
    int BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    int TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int TamanhoMedicaoPH = 0;
    int PosicaoInicioMedicaoPH = 0;
    int NumeroDecimaisMedicaoPH = 0;

    bool UsaSpoolImpressaoEtiqueta = false;
    int utilizaRFID = 0;

    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    int EquipClasBitsSegundos = 0;
    int EquipClasBitsDados = 0;
    int EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;

    qint16 protocoloCapturaPeso = 0;
    int trocarProdBalancaZerada = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    int terminalDIF = 0;
    QVariant id_parametro_balanca = 0;
};

// The module's temporary folder (system temporary path + "BROMWELL/"), created when missing;
// always ends with a slash.
QString pastaTemporaria();
