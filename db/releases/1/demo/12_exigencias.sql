-- Demo plant: quarters of yesterday's carcasses and what the markets require of them.
--
-- The plant is enabled for the European Union. Table 11 debones forequarters for the EU
-- sales order 5001 (order 13); the other deboning tables serve the domestic market, which
-- takes every carcass below. The EU refuses each of them but the first, for its own reason:
--   label              carcass                                    EU
--   R000000000100113   1001 side A, forequarter                   accepted
--   R000000000100223   1002 side B, origin not enabled for the EU origin refused
--   R000000000100313   1003 side A, pH 6.10 after maturation      pH out of range
--   R000000000100413   1004 side A, chamber opened after 12 h     maturation too short
--   R000000000100513   1005 side A, abscess on both sides         carcass declassified
--   R000000000100613   1006 side A, 25 to 36 months, pH 6.00       chronology out of range
--   R000000000100713   1007 side A, slaughter lot 2               lot declassified
-- Every quarter is in stock as a box whose number is its label.

UPDATE vordo_pec.parametros SET habilitado_ue = 1 WHERE codigo_empresa = 1;

-- Origins: farms enabled for the EU, and farms that are not.
INSERT INTO vordo_pec.destino_abate (id_destino_abate, descricao, sigla, tipo_destino, mercado_interno)
VALUES (3, 'PROCEDÊNCIA HABILITADA UE', 'HUE', 'D', 0),
       (4, 'PROCEDÊNCIA NÃO HABILITADA', 'NHUE', 'D', 0);
INSERT INTO vordo_pec.destino_abate_procedencia (id_destino_abate, id_destino_procedencia, permitir)
VALUES (1, 3, 1), (1, 4, 1),
       (2, 3, 1), (2, 4, 0);

INSERT INTO vordo_pec.motivo_desclassificacao (id_motivo_desclassificacao, descricao)
VALUES (1, 'ABSCESSO'),
       (2, 'CONTUSÃO');
INSERT INTO vordo_pec.destino_abate_motivo (id_destino_abate, id_motivo_desclassificacao, desclassifica)
VALUES (2, 1, 1), (2, 2, 1);

-- Slaughter lot 2, also yesterday's, is declassified for the EU.
INSERT INTO vordo_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, sequencia, data_abate, lote_etiqueta)
VALUES (2, 1, to_char(current_date - 1, 'YYYYMMDD')::numeric, 2, current_date - 1, 0);
UPDATE vordo_pec.lote_abate SET id_destino_abate = 3 WHERE id_lote_abate IN (1, 2);
INSERT INTO vordo_pec.lote_abate_desclassificado (id_lote_abate, id_destino_abate) VALUES (2, 2);

INSERT INTO vordo_pec.dia (id_dia, dia, data) VALUES (1, 212, current_date - 1);

INSERT INTO vordo_pec.registro_abate
       (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia, data_abate, numero_brinco, id_especie,
        id_tipificacao, id_qualidade, id_idade, procedencia_final, procedencia_final_b, id_dia,
        id_endereco_almoxarifado, resultado_classificacao)
VALUES (1001, 1, 9001, 1, current_date - 1, 'BR0001', 1, 1, 1, 1, 3, 3, 1, 1, 'EX'),
       (1002, 1, 9002, 2, current_date - 1, 'BR0002', 1, 2, 1, 1, 3, 4, 1, 1, 'EX'),
       (1003, 1, 9003, 3, current_date - 1, 'BR0003', 1, 1, 1, 1, 3, 3, 1, 1, 'EX'),
       (1004, 1, 9004, 4, current_date - 1, 'BR0004', 1, 1, 1, 1, 3, 3, 1, 1, 'EX'),
       (1005, 1, 9005, 5, current_date - 1, 'BR0005', 1, 1, 2, 1, 3, 3, 1, 1, 'EX'),
       (1006, 1, 9006, 6, current_date - 1, 'BR0006', 1, 3, 1, 2, 3, 3, 1, 1, 'EX'),
       (1007, 2, 9007, 1, current_date - 1, 'BR0007', 1, 1, 1, 1, 3, 3, 1, 1, 'EX');

INSERT INTO vordo_pec.historico_anomalia (id_registro_abate, banda, id_motivo_desclassificacao, data_anomalia)
VALUES (1005, 'AB', 1, current_date - 1 + time '09:40');

-- Chamber 3 matured yesterday's carcasses for two days; chamber 4 was opened after 12 hours.
INSERT INTO vordo_mat.camara (id_camara, numero, descricao)
VALUES (3, 3, 'CÂMARA 03'),
       (4, 4, 'CÂMARA 04');
INSERT INTO vordo_pec.historico_abertura_camara
       (id_historico_abertura_camara, id_camara, data_fechamento_camara, data_abertura_camara, maturacao)
VALUES (1, 3, current_date - 3 + time '18:00', current_date - 1 + time '18:00', 1),
       (2, 4, current_date - 2 + time '18:00', current_date - 1 + time '06:00', 1);
INSERT INTO vordo_pec.item_historico_abertura_camara (id_historico_abertura_camara, id_registro_abate, valor_ph)
VALUES (1, 1001, 5.60), (1, 1002, 5.70), (1, 1003, 6.10), (2, 1004, 5.65),
       (1, 1005, 5.55), (1, 1006, 6.00), (1, 1007, 5.60);

-- The quarters in stock, each boxed under its own label.
INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso, quantidade, tipo_embalagem,
        codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta, data_validade, data_abate,
        id_parametro_lote, quarteio, liberado)
SELECT 600 + i, 1, 'R' || to_char(1000 + i, 'FM0000000000000') || CASE WHEN i = 2 THEN '2' ELSE '1' END || '3',
       current_date - 1, 30 + i, 1, 1, 10, 1, 'Q', current_date - 1 + time '15:00', current_date + 7,
       current_date - 1, 1, 1, 1
  FROM generate_series(1, 7) AS i;
INSERT INTO vordo_pcp.quarteio
       (codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao,
        peso, usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca, id_registro_abate, banda, origem,
        id_lote_entrada)
SELECT 10, 1, 1, 9000 + i, current_date - 1 + time '15:00', 30 + i, 'OPERADOR', 1, 'Q', 3, 1000 + i,
       CASE WHEN i = 2 THEN 2 ELSE 1 END, 'A', 600 + i
  FROM generate_series(1, 7) AS i;

-- Table 11: forequarters for the EU sales order.
INSERT INTO vordo_pcp.tabela_pcp
       (id_tabela_pcp, id_linha_producao, descricao, data_programacao, id_familia, operacao, origem, prioridade)
VALUES (11, 1, 'DESOSSA DIANTEIRO - EXPORTAÇÃO UE', current_date, 1, NULL, 'D', 6);
INSERT INTO vordo_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, quantidade, id_ordem_venda)
VALUES (11, 5, 600.000, 5001);
INSERT INTO vordo_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, tipo, data_inicio, motivo, usuario)
VALUES (11, 'A', 'P', least(current_date + time '06:00', localtimestamp(0)), NULL, 'SUPERVISOR');
INSERT INTO vordo_pcp.ordem_producao
       (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, sequencial_produto, data, data_abate,
        quantidade, codigo_unidade_medida, situacao, placa, observacao_ordem_producao, id_parametro_lote,
        id_lote_abate, sif)
VALUES (13, 11, 1, 1, 1, current_date, current_date - 1, 3000, 'KG', 'P', 'QRS4F21',
        'Dianteiros habilitados para a União Europeia.', 1, 1, 1234);
INSERT INTO vordo_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca) VALUES (13, 1);
INSERT INTO vordo_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate) VALUES (1, 1), (13, 1);
INSERT INTO vordo_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate) VALUES (13, 3);

-- Reception 1, which order 2's raw material came with, brought the tips (material 1003).
INSERT INTO vordo_ven.item_recepcao_material (id_recepcao_produto, codigo_material, quantidade)
VALUES (1, 1003, 300);

-- Quartering labels are read whole as their box number.
INSERT INTO vordo_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave)
VALUES (3, 'QUARTEIO', 16);
INSERT INTO vordo_pcp.item_parametro_codigo_barras
       (id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos)
VALUES (3, 'NUMERO_CAIXA', 1, 16);
