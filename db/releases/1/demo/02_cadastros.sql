-- Demo plant: products, lines, processes, origins, lots, locations and the scale terminal.

INSERT INTO vordo_ven.produto
       (sequencial_produto, codigo_produto, descricao, forma_movimentacao, tipo_classificacao,
        peso_bruto, dias_validade, tara_carretilha, tara_gancheira)
VALUES ( 1, 1001, 'DIANTEIRO BOVINO',        NULL, 'CCO', 45.000,  7, 3.300, 0),
       ( 2, 1002, 'TRASEIRO BOVINO',         NULL, 'CCO', 55.000,  7, 3.300, 0),
       ( 3, 1003, 'PONTA DE AGULHA',         NULL, 'CCO', 12.000,  7, 0,     0),
       ( 4, 1004, 'COSTELA BOVINA',          NULL, 'CCO', 10.000,  7, 0,     0),
       ( 5, 2001, 'RETALHO BOVINO 80/20',    'L',  'CSO', 20.000, 10, 0,     0),
       ( 6, 2002, 'TOUCINHO SUÍNO',          'L',  'CSO', 15.000, 10, 0,     0),
       ( 7, 2003, 'PERNIL SUÍNO',            NULL, 'CCO', 12.000,  7, 0,     0),
       ( 8, 3001, 'HAMBÚRGUER BOVINO 56G',   NULL, NULL,  NULL,   90, NULL,  NULL),
       ( 9, 3002, 'LINGUIÇA TOSCANA',        NULL, NULL,  NULL,   30, NULL,  NULL),
       (10, 3003, 'ALMÔNDEGA BOVINA',        NULL, NULL,  NULL,   90, NULL,  NULL),
       (11, 3004, 'CARNE MOÍDA BOVINA',      NULL, NULL,  NULL,    3, NULL,  NULL);

INSERT INTO vordo_pcp.familia (id_familia, codigo_empresa, descricao, referencia_rastreabilidade)
VALUES (1, 1, 'DIANTEIRO', 3),
       (2, 1, 'TRASEIRO', 1),
       (3, 1, 'PONTA DE AGULHA', 2);

INSERT INTO vordo_pcp.procedencia (id_procedencia, codigo_empresa, descricao)
VALUES (1, 1, 'ABATE PRÓPRIO'),
       (2, 1, 'RECEBIMENTO DE TERCEIROS'),
       (3, 1, 'ESTOQUE CÂMARA FRIA');

INSERT INTO vordo_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao)
VALUES (1, 1, 1, 'LOTE DESOSSA BOVINOS', 'D', 'N'),
       (2, 1, 2, 'LOTE INDUSTRIALIZADOS', 'I', 'N');

-- Yesterday's slaughter, deboned today.
INSERT INTO vordo_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, sequencia, data_abate, lote_etiqueta)
VALUES (1, 1, to_char(current_date - 1, 'YYYYMMDD')::numeric, 1, current_date - 1, 0);

INSERT INTO vordo_pcp.local_producao (id_local_producao, codigo_empresa, descricao)
VALUES (1, 1, 'SALA DE DESOSSA 1'),
       (2, 1, 'SALA DE DESOSSA 2');

INSERT INTO vordo_pcp.local_producao_usuario (id_parametros, usuario, id_local_producao)
VALUES (1, 'OPERADOR', 1),
       (1, 'SUPERVISOR', 2);

INSERT INTO vordo_pcp.processo (id_processo, codigo_empresa, descricao)
VALUES (1, 1, 'MOAGEM'),
       (2, 1, 'MISTURA E TEMPERO'),
       (3, 1, 'EMBALAGEM');

-- Line 1 is the company's default deboning line; line 2 works in production steps;
-- line 3 is inactive and never listed.
INSERT INTO vordo_pcp.linha_producao
       (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa,
        codigo_almoxarifado_producao, id_endereco_almoxarifado, forma_entrada_padrao, codigo_fabrica,
        utiliza_retorno_materia_prima, tp_mov_entrada_retorno_des, possui_etapas_producao,
        id_layout_etq_entrada_desossa, gera_materia_prima_produto, exibir_qntd_prog_ent_prod,
        bloqueia_materia_prima_vencida)
VALUES (1, 1, 'DESOSSA BOVINOS',  'D', 1, 10, 1, 'B', 1, 1, 101, 0, 1, 0, 1, 1),
       (2, 1, 'INDUSTRIALIZADOS', 'I', 1, 10, 2, 'B', 1, 0, NULL, 1, 2, 1, 1, 0),
       (3, 1, 'DESOSSA SUÍNOS',   'D', 0, 10, 1, 'B', 1, 0, NULL, 0, 1, 0, 0, 0);

INSERT INTO vordo_pcp.linha_producao_processo
       (id_linha_producao, id_processo, sequencia, pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta)
VALUES (2, 1, 1, 'A', 'M', 0, 1),
       (2, 2, 2, 'M', 'M', 1, 0),
       (2, 3, 3, 'M', 'A', 0, 1);

INSERT INTO vordo_pcp.usuario_linha_producao (id_linha_producao, usuario)
VALUES (1, 'OPERADOR'), (1, 'SUPERVISOR'),
       (2, 'OPERADOR'), (2, 'SUPERVISOR'),
       (3, 'OPERADOR');

INSERT INTO vordo_pcp.balanca (id_balanca, nome_modelo_balanca, rotina)
VALUES (1, 'TOLEDO', 'F'),
       (2, 'GENÉRICA', 'G');

-- The deboning terminal: a platform scale on a serial port (default) and a table scale
-- reached over the network, plus a serial barcode reader.
INSERT INTO vordo_pcp.parametro_balanca
       (id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca, numero_decimais,
        porta, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo,
        inicio_string, fim_string, tamanho_string, posicoes_peso, posicoes_estab, caracter_estab,
        utiliza_estabilizacao_balanca, quantidade_verificacao_peso, sleep,
        terminal_sem_porta_serial, porta_leitor, tipo_leitor, bits_segundos_leitor,
        bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor)
VALUES (1, 1, 'DESOSSA01', 'Balança Desossa 1', 'TOLEDO', 3,
        'COM1', 4800, 7, 2, 'PAR', 'NENHUM',
        2, 13, 6, 5, 2, 'E',
        1, 3, 0,
        0, 'COM2', 'S', 9600,
        8, 1, 'NENHUM', 'NENHUM');

INSERT INTO vordo_pcp.parametro_balanca_item
       (id_parametro_balanca_item, id_parametro_balanca, id_balanca, descricao_balanca, padrao,
        comunicacao, porta, ip, ip_porta, numero_decimais)
VALUES (1, 1, 1, 'Balança Plataforma 1', 1, 'S', 'COM1', NULL, NULL, NULL),
       (2, 1, 2, 'Balança Mesa 2 (rede)', 0, 'I', NULL, '127.0.0.1', 4001, 3);
