-- Demo plant: the box labels the deboning station reads.
--
-- Box labels are 8 characters, the box number itself; a 20-character label from a packing
-- line carries it at positions 5 to 12 ("7891" + box number + 8 more digits). The boxes of
-- 07_lotes.sql (500 to 509) are in the production store, valid for another week: each label
-- 00010500 … 00010509 is weighed once. The boxes below are refused, one for each reason a
-- plant meets most:
--   00010512  expired yesterday                      (the line blocks expired raw material)
--   00010513  blocked by the quality sector
--   00010514  received with another reception        (refused on order 2, which has reception 1)
--   00010515  no weight
--   00010516  already weighed into deboning          (its weighing is on the closed order 10)
--   00010517  hung on hook rack 1
--   00010510  consumed (07_lotes.sql): not in stock any more
INSERT INTO vordo_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave)
VALUES (1, 'CAIXA - NÚMERO', 8),
       (2, 'CAIXA - LINHA DE EMBALAGEM', 20);
INSERT INTO vordo_pcp.item_parametro_codigo_barras
       (id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos)
VALUES (1, 'NUMERO_CAIXA', 1, 8),
       (2, 'NUMERO_CAIXA', 5, 8),
       (2, 'CODIGO_FABRICA', 13, 3);

UPDATE vordo_pcp.lote_entrada
   SET codigo_almoxarifado = 10, id_endereco_almoxarifado = 1, data_validade = current_date + 7,
       data_abate = current_date - 1, id_parametro_lote = 1
 WHERE id_lote_entrada BETWEEN 500 AND 511;

INSERT INTO vordo_pcp.gancheira (id_gancheira, data_montagem, usuario_montagem)
VALUES (1, current_date - 1 + time '15:00', 'OPERADOR');

INSERT INTO vordo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao, tipo_recepcao)
VALUES (1, 1, current_date - 1, 'N'),
       (2, 1, current_date - 1, 'N');
INSERT INTO vordo_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, quantidade)
VALUES (910, 2, 3, 1);
UPDATE vordo_pcp.ordem_producao SET id_recepcao_produto = 1 WHERE id_ordem_producao = 2;

INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso, quantidade, tipo_embalagem,
        codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta, data_validade, data_abate,
        id_parametro_lote, bloqueado, id_item_recepcao_produto, id_gancheira)
VALUES (512, 1, '00010512', current_date - 9, 21.300, 1, 1, 10, 1, 'P', current_date - 9 + time '14:00',
        current_date - 1, current_date - 10, 1, 0, NULL, NULL),
       (513, 1, '00010513', current_date - 1, 22.100, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 1, NULL, NULL),
       (514, 3, '00010514', current_date - 1, 12.400, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 0, 910, NULL),
       (515, 1, '00010515', current_date - 1, 0, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 0, NULL, NULL),
       (516, 1, '00010516', current_date - 1, 23.400, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 0, NULL, NULL),
       (517, 1, '00010517', current_date - 1, 24.000, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 0, NULL, 1);

INSERT INTO vordo_pcp.setor_industria (codigo_setor, descricao)
VALUES (3, 'QUALIDADE');
INSERT INTO vordo_pcp.motivo_bloqueio (codigo_motivo_bloqueio, descricao)
VALUES (7, 'TEMPERATURA ACIMA DO LIMITE');
INSERT INTO vordo_pcp.historico_bloqueio_lote_entrada
       (id_lote_entrada, codigo_setor, codigo_motivo_bloqueio, data_bloqueio, usuario_bloqueio)
VALUES (513, 3, 7, current_date - 1 + time '16:20', 'SUPERVISOR');

-- Box 516 was weighed on the closed order 10 of the industrialised line, and its lot never
-- consumed.
INSERT INTO vordo_pec.pesagem_desossa
       (id_ordem_producao, sequencial_produto, numero, peso, data_movimento, usuario, forma_entrada,
        nome_terminal, id_parametro_lote, id_endereco_almoxarifado, id_lote_entrada, etiqueta_rastreabilidade,
        tara_carretilha, tara_carretilha_produto, tara_gancheira, tara_gancheira_produto)
VALUES (10, 1, 1, 23.400, least(current_date + time '01:09', localtimestamp(0)), 'OPERADOR', 'L', 'DESOSSA01', 2, 2,
        516, '00010516', 0, 0, 0, 0);

-- Ages and a slaughter record for the carcass labels of later readings.
INSERT INTO vordo_pec.idade (id_idade, descricao, meses_inicio, meses_fim)
VALUES (1, 'ATÉ 24 MESES', 0, 24),
       (2, 'DE 25 A 36 MESES', 25, 36);

-- The demo terminal's serial reader ends each label with a carriage return.
UPDATE vordo_pcp.parametro_balanca SET string_fim_leitor = E'\r' WHERE codigo_empresa = 1 AND estacao = 'DESOSSA01';
